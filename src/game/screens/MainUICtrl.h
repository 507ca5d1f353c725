#pragma once
// The home screen: gold and money balances, the chosen scene's background, and the ways on to
// play, settings, cash-out and the scene and theme chooser. It stays open below the screens it
// opens and closes only when play starts from it.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"
#include "game/BaseUIForm.h"

class MainUICtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> playBtn;
  engine::Handle<engine::GameObject> SettingBtn;
  engine::Handle<engine::GameObject> PayPalBtn;
  engine::Handle<engine::Text> goldText;
  engine::Handle<engine::Text> moneyText;
  engine::Handle<engine::GameObject> sceneBtn;
  engine::Handle<engine::Image> Mask;
  engine::Handle<engine::GameObject> tip;

  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;
  void Find();
  void AddListener();
  void Show();

  void ShowHomeBg(Notification& notification);
  void ChackNewThemeLocke(Notification& notification);
  void GoldNumberChange(Notification& notification);

  void PlayBtnOnclicke(engine::PointerEventData& eventData);
  void SettingOnclicke(engine::PointerEventData& eventData);
  void PayPalBtnOnclicke(engine::PointerEventData& eventData);
  void sceneBtnOnclicke(engine::PointerEventData& eventData);

  static constexpr const char* kHomeBgPrefix = "UI/sceneBg/map_";

 private:
  void ShowGold();
  void RemoveBusListeners();
};
