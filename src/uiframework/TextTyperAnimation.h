#pragma once
// A text that types itself out character by character (110 a second, at least 0.4 s in all) and
// can shiver while it does.
#include <functional>

#include "engine/ui/Text.h"

class TextTyperAnimation : public engine::Text {
 public:
  static constexpr const char* kTweeningEvent = "BookReadingForm_IsTweening";

  float m_fProgress = 0;
  engine::UIVertex m_TempVerts[4];
  bool isTween = false;
  float tweenDuration = 0.4f;
  float tweenInterval = 0.02f;
  float tweenTimer = 0;
  std::function<void()> OnComplete;
  bool isShake = false;
  float shakeDuration = 2;
  float shakeInterval = 0.03f;
  float shakeTimer = 0, shakeTick = 0, lastShakeProgress = 0;

  float Progress() const { return m_fProgress; }
  void set_Progress(float p);
  void OnUpdate() override;
  void DoTyperTween();
  void StopTyperTween();
  void DoShake();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void SetAlpha(engine::UIVertex (&quad)[4], int lastIndex, int shown);
  void ShakeVert(engine::UIVertex (&quad)[4]);

 private:
  void Finish();
};
