#pragma once
// The lucky-spin screen, opened by a cleared spin-tile triple: one more prize-wheel chance for a
// rewarded advertisement, or "no thanks" once a second has passed. The level clock stands still
// while it is open, and when the spin triple emptied the board the level is decided as it closes.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/BaseUIForm.h"

class LuckySpinCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> SpinBtn;
  engine::Handle<engine::GameObject> NothanksBtn;
  int timeIndex = 0;
  bool watching = false;
  bool lastIsPhone = false;

  static constexpr int kRevealMs = 1000;
  static constexpr float kRewardDelay = 0.3f;

  // Opens the screen for a cleared spin triple; `lastIsPhone` when that triple emptied the board.
  static void OpenFor(bool lastIsPhone);

  LuckySpinCtrl();
  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();

  void SpinBtnOnclicke(engine::PointerEventData& eventData);
  void NothanksBtnOnclicke(engine::PointerEventData& eventData);

  void Success();
  void GameSuccesLastPhone(bool lastIsPhone);

 private:
  void Hook(bool add);
  // The earned chance itself: one more wheel chance, the fly-in on the play screen, and no
  // further spin triple on the level that is current by now.
  static void GrantChance();
};
