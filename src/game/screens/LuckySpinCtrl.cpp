/*
 * Offers one extra lottery chance for watching an advertisement. SpinBtnOnclicke leads, after a
 * short delay, to Success, which closes the screen and then calls GrantChance to save the chance
 * and start the fly on the play screen. OnClose also settles what is still open: it decides the
 * level when lastIsPhone is set and grants a reward whose delay has not run out. The order of
 * cancel, close and grant keeps a chance from being given twice.
 */
#include "framework/SavedCount.h"
#include "game/screens/LuckySpinCtrl.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CTimerManager.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/OneShotTimer.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "rewards/phone/PhoneModuieData.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<LuckySpinCtrl>("LuckySpinCtrl"); });

constexpr const char* kName = "LuckySpinCtrl";
constexpr const char* kSuccess = "Success";

void CloseScreen() {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_LuckySpin);
}
}  // namespace

void LuckySpinCtrl::OpenFor(bool lastIsPhone) {
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  ui->OpenForm(UIFormName::Canvas_LuckySpin, false, true, false);
  // Set only after the form has opened, so OnOpen and Show cannot rely on it; OnClose is where it
  // is read.
  if (LuckySpinCtrl* screen = ui->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin)) screen->lastIsPhone = lastIsPhone;
  else Log::Error("幸运转盘界面未打开");
}

// IsInvoking in OnClose asks for this same name to learn whether a reward is pending.
LuckySpinCtrl::LuckySpinCtrl() { RegisterMethod(kSuccess, [this] { Success(); }); }

void LuckySpinCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void LuckySpinCtrl::Find() {
  engine::Transform* root = transform();
  SpinBtn = screens::FindAs<engine::GameObject>(root, "Bg/SpinBtn", kName);
  NothanksBtn = screens::FindAs<engine::GameObject>(root, "Bg/Nothanks", kName);
  // Hidden at first; Show brings the decline button back after kRevealMs.
  if (NothanksBtn) NothanksBtn->SetActive(false);
}

void LuckySpinCtrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(SpinBtn.get(), UIVoidPointerEvent::Bind(this, &LuckySpinCtrl::SpinBtnOnclicke));
  hook(NothanksBtn.get(), UIVoidPointerEvent::Bind(this, &LuckySpinCtrl::NothanksBtnOnclicke));
}

void LuckySpinCtrl::AddListener() { Hook(true); }

void LuckySpinCtrl::Show() {
  PlayerDataManger::Instance().isStopTime = true;
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_lottery_spin));
  AudioManager::Instance().PlayTones(AudioTones::lottery_appear, 1, false);
  engine::Handle<LuckySpinCtrl> self(this);
  // The timer's index is kept so OnClose can remove it when the screen closes before the reveal.
  timeIndex = OneShotTimer(kRevealMs, [self] {
    if (self && self->NothanksBtn) self->NothanksBtn->SetActive(true);
  });
}

void LuckySpinCtrl::OnClose() {
  BaseUIForm::OnClose();
  // Under an open pause screen the level clock stays stopped until that one closes.
  PlayerDataManger::Instance().isStopTime = screens::FormStaysOpen(UIFormName::Canvas_Pause);
  Hook(false);
  if (CTimerManager* timers = CTimerManager::Instance()) timers->RemoveTimer(timeIndex);
  // A reward already earned but still waiting its 0.3 s would go with the screen; it is granted
  // now instead, after the level is decided, as the spin itself would have done.
  const bool earned = IsInvoking(kSuccess);
  // The pending state is read before this cancel, since afterwards IsInvoking would no longer
  // report the reward.
  CancelInvoke(kSuccess);
  if (lastIsPhone) PlayManage::Instance().Success();
  if (earned) {
    GrantChance();
    watching = false;
  }
}

void LuckySpinCtrl::SpinBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_addspin));
  ClickSound();
  // Blocks a second tap while an advertisement runs or a reward waits; the tap is still reported
  // and heard.
  if (watching) return;
  watching = true;
  if (!PlayerDataManger::useSuperSdk) {
    // Even without the SDK the reward waits 0.3 s, so closing the screen in that time goes through
    // the earned branch of OnClose.
    Invoke(kSuccess, kRewardDelay);
    return;
  }
  engine::Handle<LuckySpinCtrl> self(this);
  SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_addSpin), RewardAdCloseListener::Make([self](bool fromAd, int rewardCount) {
    Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" + std::to_string(rewardCount));
    if (!self) return;
    // No reward frees the button for another try and leaves the screen open.
    if (rewardCount < 1) {
      self->watching = false;
      return;
    }
    // Clearing any earlier request first leaves a single pending reward, even if the callback
    // comes more than once.
    self->CancelInvoke(kSuccess);
    self->Invoke(kSuccess, kRewardDelay);
  }), true);
}

void LuckySpinCtrl::NothanksBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  CloseScreen();
}

// The cancel must come before the close: OnClose would otherwise see a pending reward and grant
// it, and GrantChance below would add another. Closing before granting lets OnClose decide the
// level first.
void LuckySpinCtrl::Success() {
  CancelInvoke(kSuccess);
  CloseScreen();
  GrantChance();
  watching = false;
}

void LuckySpinCtrl::GrantChance() {
  PhoneModuieData& phone = PhoneModuieData::Instance();
  // The chance and the level that used the spin land together: a kill between them would give
  // the level its spin again or lose the chance it earned. The fly only shows it.
  engine::Preferences::Together([&] {
    phone.set_AllLotteryNumber(SavedCount::Plus(phone.AllLotteryNumber(), 1));
    // Stores the level number and not a plain flag, so the mark applies to this level and a later
    // level does not match it.
    engine::Preferences::SetInt(KeyName::luckySpinHadUse, PlayerDataManger::Instance().GameLevel());
  });
  // Without an open play screen the animation is skipped, but the chance is already saved.
  if (CUIManager* ui = CUIManager::Instance())
    if (PlayCtrl* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->phonoFly();
}

// Changes what OnClose will do: with true, closing the screen also completes the level.
void LuckySpinCtrl::GameSuccesLastPhone(bool value) { lastIsPhone = value; }
