#pragma once
// The banner that opens a task level: it drops in with the level's butterfly target, pulses it,
// fades its backing and sends the picture up to the task bar, then closes and lets the play screen
// show its first-time guide.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class TargetBanneCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> Bg;
  engine::Handle<engine::GameObject> bg;
  engine::Handle<engine::Image> Mask;
  engine::Handle<engine::Text> NumText;
  engine::Handle<engine::Transform> spriteGo;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void Show();
  void DoMove();
  void Finish();

 private:
  void FadeAndFly();
};
