#pragma once
// The reward box opened by five collected stars: it pays its reward the moment it opens (money for
// players eligible for money rewards while the reward configuration has a row for them, gold
// otherwise) and its claim button always leads on to the next level.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class BoxUICtrl : public BaseUIForm {
 public:
  engine::Handle<engine::Text> goldText;
  engine::Handle<engine::Text> moneyText;
  engine::Handle<engine::GameObject> ClaimBtn;
  float needAddMoney = 0;
  engine::Handle<engine::Text> rewardText;
  engine::Handle<engine::Image> mask;
  engine::Handle<engine::GameObject> TopRoot;
  engine::Handle<engine::Image> rewardTypeImage;
  engine::Handle<engine::GameObject> MoneyBg;
  int type = 0;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();
  void RewardTypeGet();

  void ClaimBtnOnclicke(engine::PointerEventData& eventData);
  void GoToNext();

  static constexpr const char* kMoneyPicture = "UI/paypalcard";
  static constexpr const char* kGoldPicture = "UI/yiduijinbi";
  static constexpr const char* kBonusScene = "finished_level_bonus";
  static constexpr int kRevealMs = 2000;
  static constexpr int kAfterAdMs = 300;

 private:
  void Hook(bool add);
};
