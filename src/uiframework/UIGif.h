#pragma once
// A picture that steps through sprite frames, with an optional pause at the end of each loop.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"

class UIGif : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::Image> uiImg;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  float tweenInterval = 0.25f;
  float tweenCD = 0;  // extra pause after the last frame of a loop
  bool isLoop = true;
  float m_nextTweenTime = 0;
  int m_weenIdx = 0;

  void OnEnable() override;
  void OnUpdate() override;

 protected:
  // One step when its time has come; false once a sequence without loop has ended.
  bool Step();
  void Restart();
};
