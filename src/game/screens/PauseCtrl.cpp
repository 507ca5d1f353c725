/*
 * Holds the level clock still while the pause menu is open and carries out the choice made on it.
 * Opening finds and binds the widgets, then sets the shared isStopTime flag; closing works that
 * flag out again, so the buttons that leave the menu just close the form and do not touch the
 * clock themselves. The way home may first wait for a full-screen advertisement, and during that
 * wait the screen is held only through a handle that can turn empty.
 */
#include "game/screens/PauseCtrl.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/OneShotTimer.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Format.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CTimerManager.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/SceneAndTheme.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/AdCloseListener.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PauseCtrl>("PauseCtrl"); });

constexpr const char* kName = "PauseCtrl";

// A play form that is closed or already marked to close counts as absent, as does a missing
// manager, so a restart does not reach a screen on its way out.
PlayCtrl* OpenPlay(CUIManager* ui) {
  CUIForm* f = ui ? ui->GetForm(UIFormName::Canvas_Play) : nullptr;
  if (!f || f->IsNeedClose() || f->IsClosed()) return nullptr;
  return f->gameObject()->GetComponent<PlayCtrl>();
}
}  // namespace

void PauseCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListenner();
  Show();
}

void PauseCtrl::Find() {
  engine::Transform* root = transform();
  Continue = screens::FindAs<engine::GameObject>(root, "Bg/Continue", kName);
  Again = screens::FindAs<engine::GameObject>(root, "Bg/Again", kName);
  Description = screens::FindAs<engine::GameObject>(root, "Bg/Description", kName);
  ReturnMain = screens::FindAs<engine::GameObject>(root, "Bg/ReturnMain", kName);
  ThemeBtn = screens::FindAs<engine::GameObject>(root, "Bg/ThemeBtn", kName);
  gantanRoot = screens::FindAs<engine::GameObject>(root, "Bg/ThemeBtn/gantanRoot", kName);
  if (gantanRoot) gantanRoot->SetActive(false);
  PauseTillTexet = screens::FindAs<engine::Text>(root, "Bg/PauseText/Text", kName);
}

// One list of buttons serves both directions, so a button added here is bound on opening and
// released on closing. A widget that was not found is skipped.
void PauseCtrl::HookButtons(bool add) {
  auto hook = [add](const engine::Handle<engine::GameObject>& go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go.get(), fn);
    else UIEventListener::RemoveOnClickListener(go.get(), fn);
  };
  hook(Continue, UIVoidPointerEvent::Bind(this, &PauseCtrl::ContinueOnclicke));
  hook(Again, UIVoidPointerEvent::Bind(this, &PauseCtrl::AgainOnclicke));
  hook(Description, UIVoidPointerEvent::Bind(this, &PauseCtrl::DescriptionOnclicke));
  hook(ReturnMain, UIVoidPointerEvent::Bind(this, &PauseCtrl::ReturnMainOnclicke));
  hook(ThemeBtn, UIVoidPointerEvent::Bind(this, &PauseCtrl::ThemeBtnOnclicke));
}

void PauseCtrl::AddListenner() {
  HookButtons(true);
  EventDispatcher::AddMessageListener(KeyName::ChackNewThemeLocke,
                                      EventDispatcher::Listener::Bind(this, &PauseCtrl::ChackNewThemeLocke));
}

void PauseCtrl::OnClose() {
  BaseUIForm::OnClose();
  // The lucky-spin screen needs the clock stopped too. Clearing the flag outright would let time
  // run beneath it when this menu closes first.
  PlayerDataManger::Instance().isStopTime = screens::FormStaysOpen(UIFormName::Canvas_LuckySpin);
  HookButtons(false);
  EventDispatcher::RemoveMessageListener(KeyName::ChackNewThemeLocke,
                                         EventDispatcher::Listener::Bind(this, &PauseCtrl::ChackNewThemeLocke));
}

void PauseCtrl::OnDestroy() {
  // Torn down without a close (the whole UI going), the bus must not keep calling in here.
  EventDispatcher::RemoveMessageListener(KeyName::ChackNewThemeLocke,
                                         EventDispatcher::Listener::Bind(this, &PauseCtrl::ChackNewThemeLocke));
  BaseUIForm::OnDestroy();
}

void PauseCtrl::Show() {
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Set ahead of the early return below, so the clock stops even when the title text is missing.
  player.isStopTime = true;
  Notification none;
  ChackNewThemeLocke(none);
  if (!PauseTillTexet) return;
  // The row is a pattern with a place for the level number, so at level 7 the title carries a 7.
  const std::string format = ResManager::GetTolvarinStringById(TextKeys::TextId::LevelTitle, PauseTillTexet.get(), 1);
  // A row that lost its placeholder still shows its words rather than nothing.
  PauseTillTexet->set_text(engine::TryFormat(format, player.GameLevel()).value_or(format));
}

void PauseCtrl::ChackNewThemeLocke(Notification&) {
  if (gantanRoot) gantanRoot->SetActive(SceneAndTheme::Instance().HadNewThemeLocke());
}

void PauseCtrl::ContinueOnclicke(engine::PointerEventData&) {
  Log::Info("继续按钮");
  ClickSound();
  // Closing is all that continuing takes, as OnClose releases the clock.
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_Pause);
}

void PauseCtrl::AgainOnclicke(engine::PointerEventData&) {
  Log::Info("重来");
  ClickSound();
  CUIManager* ui = CUIManager::Instance();
  if (ui) ui->CloseForm(UIFormName::Canvas_Pause);
  // The reset is announced before the level is spawned again; the other way round it would fall on
  // the fresh level.
  EventDispatcher::Dispatch(KeyName::PlayReset, Notification());
  PlayManage::Instance().SpwanLeve();
  // This last step needs an open play screen. Without one it is skipped and the restart still
  // stands.
  if (PlayCtrl* play = OpenPlay(ui)) play->ShowRateDialog();
}

void PauseCtrl::DescriptionOnclicke(engine::PointerEventData&) {
  ClickSound();
  Log::Info("玩法说明");
  // The menu stays open under the help pages, so its OnClose does not run and the clock is not
  // released.
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_DescriptionUI, false, true, false);
}

void PauseCtrl::ReturnMainOnclicke(engine::PointerEventData&) {
  Log::Info("主页");
  ClickSound();
  // The level must be above 5: at level 5 the player goes straight home, at level 6 the
  // advertisement comes first, provided useSuperSdk is on.
  if (PlayerDataManger::Instance().GameLevel() > kAdLevelAbove && PlayerDataManger::useSuperSdk) {
    // The host answers after this screen may be gone; going home then is no longer ours to do.
    engine::Handle<PauseCtrl> self(this);
    // The answer's flag is ignored, so the player goes home whether it is true or false.
    auto listener = AdCloseListener::Make([self](bool) {
      // The handle is tested after the 300 ms have passed, not before, because the screen can also
      // go during that wait.
      OneShotTimer(kAfterAdMs, [self] {
        if (self) self->GoToHome();
      });
    });
    SuperSdk::ShowFullVedioAD(ToString(eEntranceType::pauseHome_AD), listener, true);
    // Going home is now the listener's task; falling through would leave the level without waiting
    // for the answer.
    return;
  }
  GoToHome();
}

void PauseCtrl::ThemeBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  if (CUIManager* ui = CUIManager::Instance()) {
    // Unlike the help pages, the chooser replaces the menu, so the clock is released on the way
    // unless the lucky spin still holds it.
    ui->CloseForm(UIFormName::Canvas_Pause);
    ui->OpenForm(UIFormName::Canvas_SceneChangeUI, false, true, false);
  }
}

// Reached straight from the button or from the timer after an advertisement. Without a UI manager
// nothing closes and no cash-out is scheduled.
void PauseCtrl::GoToHome() {
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  ui->CloseForm(UIFormName::Canvas_Pause);
  ui->CloseForm(UIFormName::Canvas_Play);
  ui->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  if (!PlayerDataManger::Instance().IsBuyUser) return;
  // The cash-out form follows half a second later. The timer captures nothing from this screen,
  // which may be gone by then, and asks for the manager again.
  OneShotTimer(kCashOutAfterHomeMs, [] {
    if (CUIManager* u = CUIManager::Instance()) u->OpenForm(UIFormName::Canvas_CashOut, false, true, false);
  });
}
