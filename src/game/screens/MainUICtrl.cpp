/*
 * Fills the home screen when it opens and routes its four buttons to other forms. Opening runs in
 * a fixed order: the widgets are looked up, then clicks and bus messages are bound, then balances
 * and pictures are drawn. From then on the bus keeps the gold text, the background and the theme
 * tip current, while no message bound here refreshes the money text. Closing undoes the bindings,
 * and destruction takes the bus ones off once more.
 */
#include "game/screens/MainUICtrl.h"

#include <string>

#include "engine/Format.h"
#include "engine/assets/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/ButterCloroRandom.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"
#include "game/SceneAndTheme.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<MainUICtrl>("MainUICtrl"); });

constexpr const char* kName = "MainUICtrl";

// The form beneath is left open. The play button does not go through here because it has to close
// the home screen first. Without a UI manager the call does nothing.
void OpenAbove(const char* path) {
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(path, false, true, false);
}
}  // namespace

void MainUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void MainUICtrl::Find() {
  engine::Transform* root = transform();
  playBtn = screens::FindAs<engine::GameObject>(root, "Bg/PlayBtn", kName);
  SettingBtn = screens::FindAs<engine::GameObject>(root, "Bg/TopRoot/Seting", kName);
  PayPalBtn = screens::FindAs<engine::GameObject>(root, "Bg/TopRoot/PayPalBtn", kName);
  goldText = screens::FindAs<engine::Text>(root, "Bg/TopRoot/GoldBg/Text", kName);
  moneyText = screens::FindAs<engine::Text>(root, "Bg/TopRoot/PayPalBtn/Text", kName);
  sceneBtn = screens::FindAs<engine::GameObject>(root, "Bg/sceneBtn", kName);
  Mask = screens::FindAs<engine::Image>(root, "Mask", kName);
  // The tip's path starts at the scene button, so the lookup is skipped when that button was not
  // found.
  tip = sceneBtn ? screens::FindAs<engine::GameObject>(sceneBtn->transform(), "tipRoot/tip", kName)
                 : engine::Handle<engine::GameObject>();
  // Starts hidden; Show turns it back on through ChackNewThemeLocke when there is a new unlock.
  if (tip) tip->SetActive(false);
}

void MainUICtrl::AddListener() {
  if (playBtn) UIEventListener::AddOnClickListener(playBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::PlayBtnOnclicke));
  if (SettingBtn)
    UIEventListener::AddOnClickListener(SettingBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::SettingOnclicke));
  if (PayPalBtn)
    UIEventListener::AddOnClickListener(PayPalBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::PayPalBtnOnclicke));
  if (sceneBtn)
    UIEventListener::AddOnClickListener(sceneBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::sceneBtnOnclicke));
  // The bus listeners need no check here, because each handler tests its own widget before
  // touching it.
  EventDispatcher::AddMessageListener(KeyName::ShowHomeBg, EventDispatcher::Listener::Bind(this, &MainUICtrl::ShowHomeBg));
  EventDispatcher::AddMessageListener(KeyName::ChackNewThemeLocke,
                                      EventDispatcher::Listener::Bind(this, &MainUICtrl::ChackNewThemeLocke));
  EventDispatcher::AddMessageListener(KeyName::GoldNumberChange,
                                      EventDispatcher::Listener::Bind(this, &MainUICtrl::GoldNumberChange));
}

void MainUICtrl::OnClose() {
  BaseUIForm::OnClose();
  // The binding is built again from the same object and method as in AddListener, so a handler
  // swapped in one place has to be swapped in both.
  if (playBtn)
    UIEventListener::RemoveOnClickListener(playBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::PlayBtnOnclicke));
  if (SettingBtn)
    UIEventListener::RemoveOnClickListener(SettingBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::SettingOnclicke));
  if (PayPalBtn)
    UIEventListener::RemoveOnClickListener(PayPalBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::PayPalBtnOnclicke));
  if (sceneBtn)
    UIEventListener::RemoveOnClickListener(sceneBtn.get(), UIVoidPointerEvent::Bind(this, &MainUICtrl::sceneBtnOnclicke));
  RemoveBusListeners();
}

void MainUICtrl::OnDestroy() {
  // A home screen destroyed without being closed (the whole UI torn down) must not leave the bus
  // calling into it.
  RemoveBusListeners();
  BaseUIForm::OnDestroy();
}

// Runs on close and again on destruction, so removing a listener that is already gone has to stay
// harmless.
void MainUICtrl::RemoveBusListeners() {
  EventDispatcher::RemoveMessageListener(KeyName::ShowHomeBg, EventDispatcher::Listener::Bind(this, &MainUICtrl::ShowHomeBg));
  EventDispatcher::RemoveMessageListener(KeyName::ChackNewThemeLocke,
                                         EventDispatcher::Listener::Bind(this, &MainUICtrl::ChackNewThemeLocke));
  EventDispatcher::RemoveMessageListener(KeyName::GoldNumberChange,
                                         EventDispatcher::Listener::Bind(this, &MainUICtrl::GoldNumberChange));
}

void MainUICtrl::Show() {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_home_page));
  PlayerDataManger& player = PlayerDataManger::Instance();
  ShowGold();
  // Two decimals are shown: a balance of 12.5 reads $12.50.
  if (moneyText) moneyText->set_text("$" + engine::FormatValue(player.MoneyNumber(), "f2"));
  // The money text is a child of this button, so players without the IsBuyUser flag see neither.
  if (PayPalBtn) PayPalBtn->SetActive(player.IsBuyUser);
  // The handlers ignore their argument, so an empty notification lets opening and later messages
  // share one path.
  Notification none;
  ShowHomeBg(none);
  ChackNewThemeLocke(none);
}

// Reads the balance from the player data rather than from a message, so opening and
// GoldNumberChange can both use it.
void MainUICtrl::ShowGold() {
  if (goldText) goldText->set_text(std::to_string(PlayerDataManger::Instance().GoldNumber()));
}

void MainUICtrl::ShowHomeBg(Notification&) {
  if (!Mask) return;
  // The path is the prefix plus the background's number: number 3 loads UI/sceneBg/map_3.
  const std::string path = kHomeBgPrefix + std::to_string(SceneAndTheme::Instance().GetHomeBg());
  // A missing picture leaves the background empty; the store has already logged the miss.
  Mask->set_sprite(engine::Resources::Load<engine::Sprite>(path));
  // The image takes the picture's own size, which needs a loaded sprite.
  if (Mask->sprite()) Mask->SetNativeSize();
}

void MainUICtrl::ChackNewThemeLocke(Notification&) {
  if (tip) tip->SetActive(SceneAndTheme::Instance().HadNewThemeLocke());
}

void MainUICtrl::GoldNumberChange(Notification&) { ShowGold(); }

void MainUICtrl::PlayBtnOnclicke(engine::PointerEventData&) {
  Log::Info("开始按钮点击");
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_start));
  if (CUIManager* ui = CUIManager::Instance()) {
    // The home screen closes before play opens. What follows uses singletons and none of this
    // screen's widgets, so it does not matter whether the close has already taken effect.
    ui->CloseForm(UIFormName::Canvas_MainUI);
    ui->OpenForm(UIFormName::Canvas_Play, false, true, false);
  }
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Both values are asked for again at each start from home, even when no UI manager was there to
  // open play.
  player.ButterLeveCloro = ButterCloroRandom::Instance().GetColor();
  player.ButterLeveWCloro = ButterCloroRandom::Instance().GetColorWK();
}

void MainUICtrl::SettingOnclicke(engine::PointerEventData&) {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  OpenAbove(UIFormName::Canvas_Setting);
}

void MainUICtrl::PayPalBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_cash_entrance));
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  OpenAbove(UIFormName::Canvas_CashOut);
}

void MainUICtrl::sceneBtnOnclicke(engine::PointerEventData&) {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  // The home screen goes on listening under the chooser, so the ChackNewThemeLocke message sent
  // from the theme tab updates the tip here.
  OpenAbove(UIFormName::Canvas_SceneChangeUI);
}
