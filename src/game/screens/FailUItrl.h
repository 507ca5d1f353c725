#pragma once
// The level-lost screen: a second chance for a rewarded advertisement or for gold, or the way home
// (after a full-screen advertisement once the early levels are behind the player).
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/BaseUIForm.h"

class FailUItrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> ResBtn;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> ResGoldBtn;
  bool watching = false;
  engine::Handle<engine::Image> Maske;

  static constexpr int kRevivePrice = 300;
  static constexpr int kMaskDelayMs = 500;
  static constexpr int kLoseSoundDelayMs = 700;
  static constexpr int kHomeAfterAdMs = 300;
  static constexpr int kCashOutDelayMs = 500;
  static constexpr float kRewardDelay = 0.3f;
  static constexpr float kMaskAlpha = 0.8f;

  FailUItrl();
  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();

  void ResBtnOnclicke(engine::PointerEventData& eventData);
  void ResGoldBtnOnclicke(engine::PointerEventData& eventData);
  void CloseBtnOnclicke(engine::PointerEventData& eventData);

  void Success();
  void GoToHome();

 private:
  void Hook(bool add);
};
