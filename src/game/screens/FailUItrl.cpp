/*
 * Runs the screen shown after a lost level and its three ways out. Opening finds the widgets,
 * hooks the buttons and starts the delayed dimming and sound. The advertisement and gold buttons
 * both end in Success, which closes the screen, recalls the pieces and dispatches PlayReset, while
 * the close button ends in GoToHome. Callbacks that touch the screen hold a weak handle, because
 * advertisements and timers can outlast it.
 */
#include "game/screens/FailUItrl.h"

#include <functional>
#include <memory>
#include <string>

#include "game/OneShotTimer.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CTimerManager.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlatformCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/AdCloseListener.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<FailUItrl>("FailUItrl"); });

constexpr const char* kName = "FailUItrl";
constexpr const char* kSuccess = "Success";

}  // namespace

// Invoke and CancelInvoke find the method by this name, so it has to be registered before the
// first delayed reward.
FailUItrl::FailUItrl() { RegisterMethod(kSuccess, [this] { Success(); }); }

void FailUItrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void FailUItrl::Find() {
  engine::Transform* root = transform();
  ResBtn = screens::FindAs<engine::GameObject>(root, "Bg/ResBtn", kName);
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  ResGoldBtn = screens::FindAs<engine::GameObject>(root, "Bg/ResGoldBtn", kName);
  Maske = screens::FindAs<engine::Image>(root, "Mask", kName);
}

// Adding and removing share one list of buttons, so a button added here is also unhooked in
// OnClose. Widgets that were not found are skipped.
void FailUItrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(ResBtn.get(), UIVoidPointerEvent::Bind(this, &FailUItrl::ResBtnOnclicke));
  hook(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &FailUItrl::CloseBtnOnclicke));
  hook(ResGoldBtn.get(), UIVoidPointerEvent::Bind(this, &FailUItrl::ResGoldBtnOnclicke));
}

void FailUItrl::AddListener() { Hook(true); }

void FailUItrl::OnClose() {
  BaseUIForm::OnClose();
  PlayerDataManger::Instance().HadFile = false;
  Hook(false);
}

void FailUItrl::Show() {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_gamefail), std::to_string(PlayerDataManger::Instance().GameLevel()));
  // The mask starts fully transparent and turns to 0.8 black after 500 ms. The sound follows at
  // 700 ms and does not depend on the screen, so it plays even after a quick revive.
  if (Maske) Maske->set_color(engine::Color(0, 0, 0, 0));
  // The screen may be gone by the time the waits end (a quick revive), so they hold it weakly.
  engine::Handle<FailUItrl> self(this);
  OneShotTimer(kMaskDelayMs, [self] {
    if (self && self->Maske) self->Maske->set_color(engine::Color(0, 0, 0, kMaskAlpha));
  });
  OneShotTimer(kLoseSoundDelayMs, [] { AudioManager::Instance().PlayTones(AudioTones::gamelose, 1, false); });
}

void FailUItrl::ResBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_reborn_ad));
  Log::Info("视频重来");
  ClickSound();
  watching = true;
  // Without the advertising SDK the revive is granted at once, with no delay.
  if (!PlayerDataManger::useSuperSdk) {
    Success();
    return;
  }
  engine::Handle<FailUItrl> self(this);
  SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_reborn), RewardAdCloseListener::Make([self](bool fromAd, int rewardCount) {
    Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" + std::to_string(rewardCount));
    // The player may have given up or paid in gold while the advertisement ran.
    if (!self) return;
    // A count below 1 means no reward was earned, and the screen stays open for another choice.
    // Otherwise the revive follows 0.3 s later.
    if (rewardCount < 1) {
      self->watching = false;
      return;
    }
    self->Invoke(kSuccess, kRewardDelay);
  }), true);
}

void FailUItrl::ResGoldBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_reborn_coins));
  Log::Info("金币重来");
  ClickSound();
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Exactly 300 gold is enough and leaves 0; with 299 the player sees the toast and nothing is
  // charged.
  if (player.GoldNumber() < kRevivePrice) {
    ResManager::ToastShow(ResManager::GetTolvarinStringById(TextKeys::TextId::NotEnoughGold, nullptr, 0));
    return;
  }
  player.set_GoldNumber(player.GoldNumber() - kRevivePrice);
  Success();
}

void FailUItrl::Success() {
  // Paying in gold during the 0.3 s wait of an earned reward would otherwise let the revive run a
  // second time.
  CancelInvoke(kSuccess);
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_FailUI);
  PlatformCtrl::Instance().RecallAll();
  Notification none;
  // Sent after the recall, so listeners reset play once RecallAll has been called.
  EventDispatcher::Dispatch(KeyName::PlayReset, none);
  watching = false;
}

void FailUItrl::CloseBtnOnclicke(engine::PointerEventData&) {
  Log::Info("回到主界面");
  ClickSound();
  // Level 6 is the first to show the full-screen advertisement; level 5 and below go straight
  // home.
  if (PlayerDataManger::Instance().GameLevel() > 5 && PlayerDataManger::useSuperSdk) {
    engine::Handle<FailUItrl> self(this);
    SuperSdk::ShowFullVedioAD(ToString(eEntranceType::FailUIClose_AD), AdCloseListener::Make([self](bool) {
      // The callback ignores its flag, so the player gets home however the advertisement ended.
      // The handle is checked only after the 300 ms, when the screen may already be gone.
      OneShotTimer(kHomeAfterAdMs, [self] {
        if (self) self->GoToHome();
      });
    }), true);
    return;
  }
  GoToHome();
}

// Both the lost screen and the play screen below it are closed before the home screen opens. From
// the first close on, only the manager and the player data are used, not members of this screen.
void FailUItrl::GoToHome() {
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  ui->CloseForm(UIFormName::Canvas_FailUI);
  ui->CloseForm(UIFormName::Canvas_Play);
  ui->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  if (!PlayerDataManger::Instance().IsBuyUser) return;
  OneShotTimer(kCashOutDelayMs, [] {
    // The manager is looked up again because it may no longer exist when the 500 ms are over.
    if (CUIManager* later = CUIManager::Instance()) later->OpenForm(UIFormName::Canvas_CashOut, false, true, false);
  });
}
