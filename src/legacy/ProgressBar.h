#pragma once
// A bar showing a value from 0 to 1, as the image's fill or as its width.
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBehaviour.h"

class ProgressBar : public engine::UIBehaviour {
 public:
  void OnCreate() override;
  float Value() const { return m_fValue; }
  void Value(float v);

  engine::Handle<engine::Image> ProgressBarImage;
  float m_fValue = 0.0f;
  float HorizontalPadding = 1.0f;
  float VerticalPadding = 1.0f;
  bool FillFlag = false;

 private:
  void Redraw();
  engine::Handle<engine::RectTransform> m_rectTransform;
};
