#pragma once
// The level-won screen: it moves the saved level on, counts up the level's gold, shows the stars
// one by one and flies them into the box's progress bar; a full bar opens the reward box. From here
// the player plays the next level on the same play screen or goes home.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class SuccessUICtrle : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> Star1;
  engine::Handle<engine::GameObject> Star2;
  engine::Handle<engine::GameObject> Star3;
  engine::Handle<engine::GameObject> NextBtn;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::Text> GoldText;
  std::vector<engine::Handle<engine::GameObject>> starList;
  engine::Handle<engine::GameObject> flyPos;
  engine::Handle<engine::Text> prossText;
  engine::Handle<engine::Image> pross;
  engine::Handle<engine::GameObject> PayPal;
  int OpenNeedStar = 5;
  int starindex = 0;
  int index = 0;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();

  void NextBtnOnclicke(engine::PointerEventData& eventData);
  // The reward box goes on to the next level through here, with no pointer behind it.
  void NextBtnOnclicke();
  void CloseBtnOnclicke(engine::PointerEventData& eventData);

  void ShowStar();
  void ShowHadStar();
  void StarFly();
  void FlyFinish();

  static constexpr float kStarFlySeconds = 0.5f;
  static constexpr float kGoldCountSeconds = 0.5f;

 private:
  void ShowProgress(int stars);
  void Hook(bool add);
};
