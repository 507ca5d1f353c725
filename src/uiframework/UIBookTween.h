#pragma once
// Sprite frames played on demand: by Play, by letting go of the picture, or at creation.
#include "engine/ui/EventSystem.h"
#include "uiframework/UIGif.h"

class UIBookTween : public UIGif, public engine::IPointerUpHandler {
 public:
  bool playOnAwake = false;

  UIBookTween() { isLoop = true; }
  bool isPlaying() const { return isPlaying_; }
  void Play();
  void OnCreate() override;
  void OnEnable() override {}
  void OnUpdate() override;
  void OnPointerUp(engine::PointerEventData& e) override { Play(); }

 private:
  bool isPlaying_ = false;
};
