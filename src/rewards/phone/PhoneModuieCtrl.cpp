/*
 * Connects the phone-prize page's widgets to the wheel, the page logic and the view. OnCreate
 * finds the widgets, hooks the buttons, then builds the three helpers, which depend on the handles
 * found first. A spin runs from the start button through PhoneLottery::GetReward into the timed
 * light steps here, and ends in a result pop-up. StartBtnNotOnclicke locks both spinning and
 * closing from the click until StarButtonCallBacke. Timers are named methods registered in the
 * constructor, so a name must match in registering, starting and cancelling.
 */
#include "rewards/phone/PhoneModuieCtrl.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "framework/SavedCount.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneEmaileCtrl.h"
#include "rewards/phone/PhoneLottery.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleLogic.h"
#include "rewards/phone/PhoneModuleVew.h"
#include "rewards/phone/PhoneRewardCtrl.h"
#include "rewards/phone/UIBase.h"
#include "rewards/phone/UIPathName.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"
#include "engine/prefs/PreferenceStore.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PhoneModuieCtrl>("PhoneModuieCtrl");
});

constexpr const char* kName = "PhoneModuieCtrl";
constexpr const char* kInvokeFunc = "InvokeFunc";
constexpr const char* kAnimatorInvoke = "AnimatorInvoke";
constexpr const char* kSetBgHight = "SetBgHight";

// Returns a string by value; callers pass its c_str() straight into a call, where the temporary
// lives until that call returns.
std::string Under(const char* path) { return std::string(PhoneModuieCtrl::RootStr) + path; }
}  // namespace

// Gives null both when the template cannot be opened and when it lacks this component; only the
// second case is logged here.
PhoneModuieCtrl* PhoneModuieCtrl::Open() {
  engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneUIFrom, nullptr, 0);
  PhoneModuieCtrl* page = go ? go->GetComponent<PhoneModuieCtrl>() : nullptr;
  if (go && !page) Log::Error("抽手机页面模板缺少 PhoneModuieCtrl");
  return page;
}

// Invoke and InvokeRepeating refer to these methods by name, so they are registered before
// OnCreate starts the first timer.
PhoneModuieCtrl::PhoneModuieCtrl() {
  RegisterMethod(kInvokeFunc, [this] { InvokeFunc(); });
  RegisterMethod(kAnimatorInvoke, [this] { AnimatorInvoke(); });
  RegisterMethod(kSetBgHight, [this] { SetBgHight(); });
}

// Defined here because the unique_ptr members need the full helper types to delete them, and the
// header only forward-declares those.
PhoneModuieCtrl::~PhoneModuieCtrl() = default;

// The order matters: AddListenEvent hooks the buttons FindGame found, and Init hands the wheel its
// RewardItems handle. The level clock stopped here is started again by CloseOnclicke.
void PhoneModuieCtrl::OnCreate() {
  FindGame();
  AddListenEvent();
  Init();
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_lottery));
  PlayerLink::Get().SetStopTime(true);
}

void PhoneModuieCtrl::OnDestroy() {
  // A page that goes without its close button (a scene change) must not leave its countdown.
  if (phoneModuleVew) phoneModuleVew->Clean();
  Hook(false);
}

// Paths are relative to RootStr except for the last three, which start from the page's own root.
// Renaming a node in the template means changing its path here.
void PhoneModuieCtrl::FindGame() {
  engine::Transform* root = transform();
  using engine::GameObject;
  using engine::Image;
  using engine::Text;
  auto go = [&](const char* p) { return screens::FindAs<GameObject>(root, Under(p).c_str(), kName); };
  auto text = [&](const char* p) { return screens::FindAs<Text>(root, Under(p).c_str(), kName); };
  auto image = [&](const char* p) { return screens::FindAs<Image>(root, Under(p).c_str(), kName); };
  RewardItems = go("ChoujiangBg/RewardItems");
  qiandao = go("qiandao");
  More = go("More");
  Suipian = go("Suipian");
  ruleText = text("RuleTextKuang/guizeBg/ruleText");
  RuleTextKuang = text("RuleTextKuang");
  Arewd1Jindu = image("MyArewd/Arewd1/jingduBg/Image");
  Arewd2jindu = image("MyArewd/Arewd2/jingduBg/Image");
  Arewd1JinduText = text("MyArewd/Arewd1/jingduBg/Text");
  Arewd2jinduText = text("MyArewd/Arewd2/jingduBg/Text");
  deng = image("ChoujiangBg/deng");
  StartButton = go("ChoujiangBg/RewardItems/StartButton");
  StartButtonText = text("ChoujiangBg/RewardItems/StartButton/Text");
  SpinText = text("ChoujiangBg/RewardItems/StartButton/SpinText");
  StartButtonWath = image("ChoujiangBg/RewardItems/StartButton/wath");
  timeGo = text("ChoujiangBg/RewardItems/StartButton/time");
  MyArewdText = text("MyArewd/TitleBg/Text");
  Arewd1Text = text("MyArewd/Arewd1/Text");
  Arewd2Text = text("MyArewd/Arewd2/Text");
  Arewd1BtnText = text("MyArewd/Arewd1/Btn/Text");
  Arewd1Btn2Text = text("MyArewd/Arewd2/Btn/Text");
  MoreTitleText = text("More/Title/Text");
  SuipianTitleText = text("Suipian/title/Text");
  qiandaoTitleText = text("qiandao/Title/Text");
  guizeBgTitleText = text("RuleTextKuang/guizeBg/Title/Text");
  Arewd1Btn = go("MyArewd/Arewd1/Btn");
  // Despite its name this is the second panel's button, as Arewd1Btn2Text is its label; it leads
  // to Redeem(2).
  Arewd1Btn2 = go("MyArewd/Arewd2/Btn");
  RTitle = image("RTitle");
  // The close button stands outside the scrolled page, so it never scrolls off the screen.
  Close = screens::FindAs<GameObject>(root, "Bg/Close", kName);
  BgRect = screens::FindAs<engine::RectTransform>(root, "Bg/ScrollView/Viewport/Content/Bg", kName);
  scrollRect = screens::FindAs<engine::ScrollView>(root, "Bg/ScrollView", kName);
}

// Adding and removing share one list, so a button added here is also unhooked in OnDestroy.
// Buttons that were not found are skipped.
void PhoneModuieCtrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(StartButton.get(), UIVoidPointerEvent::Bind(this, &PhoneModuieCtrl::StartButtonOnclicke));
  hook(Arewd1Btn.get(), UIVoidPointerEvent::Bind(this, &PhoneModuieCtrl::Arewd1BtnDuiHuanButtonOnclicke));
  hook(Arewd1Btn2.get(), UIVoidPointerEvent::Bind(this, &PhoneModuieCtrl::Arewd2BtnDuiHuanButtonOnclicke));
  hook(Close.get(), UIVoidPointerEvent::Bind(this, &PhoneModuieCtrl::CloseOnclicke));
}

void PhoneModuieCtrl::AddListenEvent() { Hook(true); }

void PhoneModuieCtrl::Init() {
  PhoneLottery::Page wheel;
  wheel.gameObject = engine::Handle<engine::GameObject>(gameObject());
  wheel.RewardItems = RewardItems;
  // The callbacks hold a handle instead of a bare this and test it, so a light step does nothing
  // once the page is gone.
  engine::Handle<PhoneModuieCtrl> self(this);
  wheel.ShowInvoke = [self] {
    if (self) self->ShowInvoke();
  };
  wheel.CloseInvoke = [self] {
    if (self) self->CloseInvoke();
  };
  wheel.OpenResult = [self](int kind, int count) {
    if (PhoneRewardCtrl* pop = PhoneRewardCtrl::Open(self.get(), kind, count)) pop->wheelResult = true;
  };
  // The wheel comes after its callbacks are filled in, because it takes the Page by value and
  // later changes to this local would not reach it.
  phoneLottery = std::make_unique<PhoneLottery>(wheel);
  phoneModuleLogic = std::make_unique<PhoneModuleLogic>(*this);
  phoneModuleVew = std::make_unique<PhoneModuleVew>(*this);
  getdengSprite();
  PhoneModuieData::Instance().phoneUiFirst = true;
  ShowBgHight();
}

void PhoneModuieCtrl::getdengSprite() {
  deng1 = ResManager::LoadSprit("phoneui2", "deng1");
  deng2 = ResManager::LoadSprit("phoneui2", "deng2");
  change = false;
  // Starts at once and repeats every 0.2 seconds; with change false the lamp shows deng1 first,
  // and a full blink takes 0.4 seconds.
  InvokeRepeating(kAnimatorInvoke, 0, kLampStep);
}

void PhoneModuieCtrl::AnimatorInvoke() {
  // A missing sprite or lamp image leaves the lamp as the template set it, while the timer goes on
  // harmlessly.
  if (!deng1 || !deng2 || !deng) return;
  deng->set_sprite(change ? deng2 : deng1);
  change = !change;
}

// The rules panel is measured half a second later, so the page takes the height the panel has by
// then, not the one at creation.
void PhoneModuieCtrl::ShowBgHight() { Invoke(kSetBgHight, kBgDelay); }

void PhoneModuieCtrl::SetBgHight() {
  CancelInvoke(kSetBgHight);
  auto* kuang = RuleTextKuang ? dynamic_cast<engine::RectTransform*>(RuleTextKuang->transform()) : nullptr;
  // The page grows with the rules text: a panel 400 high gives 400 + 3078 = 3478, and without the
  // panel the height is 3078.
  const float h = kuang ? kuang->sizeDelta().y : 0;
  if (BgRect) {
    BgRect->set_sizeDelta({kBgWidth, h + kBgFixedHeight});
    // The scrolled content is as tall as the page background, so the rules can be reached.
    if (auto* content = dynamic_cast<engine::RectTransform*>(BgRect->parent()))
      content->set_sizeDelta({content->sizeDelta().x, h + kBgFixedHeight});
  }
  Log::Info("当前文本的高度是：" + std::to_string(h));
}

void PhoneModuieCtrl::ScrollRectChange() {
  if (!scrollRect) return;
  // The bar first: moving the content through it stops the view, which would eat the throw.
  if (engine::Scrollbar* bar = scrollRect->verticalScrollbar()) bar->set_value(0.999f);
  scrollRect->set_velocity({0, 2000});
}

// Takes the first light step at once, from inside PhoneLottery::GetReward, and queues the next. A
// first spin of grade 3 lights 19 places; the 20th call, about 1.9 seconds after the start, opens
// the result.
void PhoneModuieCtrl::ShowInvoke() {
  if (phoneLottery && phoneLottery->ShowChangeGoinvoke()) return;
  Invoke(kInvokeFunc, phoneLottery ? phoneLottery->ChangeTime : 0.1f);
}

void PhoneModuieCtrl::InvokeFunc() {
  // Drops any other queued step, so one chain of steps runs at a time and the light keeps its
  // pace. ChangeTime is read anew for each step, so a change takes effect within a spin.
  CancelInvoke(kInvokeFunc);
  if (!phoneLottery || phoneLottery->ShowChangeGoinvoke()) return;
  Invoke(kInvokeFunc, phoneLottery->ChangeTime);
}

void PhoneModuieCtrl::CloseInvoke() { CancelInvoke(kInvokeFunc); }

void PhoneModuieCtrl::StartButtonOnclicke(engine::PointerEventData&) {
  // Tested before anything else, so a refused click neither logs nor spends a chance.
  if (!UIBase::ClickPasses()) return;
  Log::Info("点击了抽奖按钮");
  if (StartBtnNotOnclicke) return;
  PhoneModuieData& data = PhoneModuieData::Instance();
  if (data.AllLotteryNumber() >= 1) {
    SuperDataSdk::DataAPI(ToString(APIstatEvent::click_lottery_start));
    // Locked before GetReward, since the first light step already runs inside that call. A spin
    // that fails to start unlocks at once; a started one stays locked until StarButtonCallBacke.
    StartBtnNotOnclicke = true;
    // The wheel takes the chance and saves the reward in the same step that starts the light.
    if (!phoneLottery || !phoneLottery->GetReward()) StartBtnNotOnclicke = false;
    if (phoneModuleVew) phoneModuleVew->ShowStartButtonText();
    return;
  }
  // Reached only without a chance left. At the daily limit the player gets a notice, and no
  // advertisement is offered.
  if (Preferences::GetInt(KeyNameSaverData::Had_WathTV_All) >= KeyNameSaverData::ShowAdsMaxNumber) {
    UIBase::Instance().ShowToast(ResManager::GetTolvarinStringById(TextKeys::TextId::NoChancesToday, nullptr, 1));
    return;
  }
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_lottery_start_ad));
  // Where the advertisement SDK is not in use, the chance is given straight away; it still counts
  // toward the daily limit.
  if (!PlayerLink::Get().useSuperSdk()) {
    GrantAdChance(this);
    return;
  }
  engine::Handle<PhoneModuieCtrl> self(this);
  SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_lotteryStart),
                         RewardAdCloseListener::Make([self](bool fromAd, int rewardCount) {
                           // A page that went while the advertisement played still gets its chance.
                           if (rewardCount > 0) GrantAdChance(self.get());
                           Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") +
                                     "--arg2:" + std::to_string(rewardCount));
                         }),
                         true);
}

// Static, with a page that may be null: the grant goes to the saved counts, and only the button
// text needs the page.
void PhoneModuieCtrl::GrantAdChance(PhoneModuieCtrl* page) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  // The chance and the day's count land together, or the cap would count an advertisement that paid nothing.
  Preferences::Together([&] {
    data.set_AllLotteryNumber(SavedCount::Plus(data.AllLotteryNumber(), 1));
    Preferences::SetInt(KeyNameSaverData::Had_WathTV_All,
                        SavedCount::Plus(Preferences::GetInt(KeyNameSaverData::Had_WathTV_All), 1));
  });
  if (page && page->phoneModuleVew) page->phoneModuleVew->ShowStartButtonText();
}

// Ends the lock set by StartButtonOnclicke, which also makes the close button work again, then
// redraws the button and the prize progress from the saved counts.
void PhoneModuieCtrl::StarButtonCallBacke() {
  Log::Info("抽奖按钮回调");
  // The spin's chance went when it started; closing its result only unlocks the wheel.
  StartBtnNotOnclicke = false;
  if (phoneModuleVew) phoneModuleVew->ShowStartButtonText();
  if (phoneModuleLogic) phoneModuleLogic->showArewdJindu();
}

// Type 1 selects the first prize's key and every other value the second's. Only a saved 1 opens
// the pop-up, so a prize still locked at 0 or already at 2 does nothing.
void PhoneModuieCtrl::Redeem(int type) {
  const char* key = type == 1 ? KeyNameSaverData::Arewd1Btn_CanOpen : KeyNameSaverData::Arewd2Btn_CanOpen;
  if (Preferences::GetInt(key) != 1) return;
  engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneEmaile, nullptr, UIPathName::PhoneUIModleLayOut);
  PhoneEmaileCtrl* pop = go ? go->GetComponent<PhoneEmaileCtrl>() : nullptr;
  if (!pop) return;
  // The pop-up needs the page and the prize type before the player can confirm, so Init follows
  // directly on opening.
  pop->Init(this, type);
}

void PhoneModuieCtrl::Arewd1BtnDuiHuanButtonOnclicke(engine::PointerEventData&) { Redeem(1); }
void PhoneModuieCtrl::Arewd2BtnDuiHuanButtonOnclicke(engine::PointerEventData&) { Redeem(2); }

// Called after a sign-in; the strip is redrawn first, then the prize progress. Before Init has
// built the logic helper it only logs.
void PhoneModuieCtrl::PhoneSignCallBacke() {
  Log::Info("抽手机签到回调");
  if (!phoneModuleLogic) return;
  phoneModuleLogic->ShowSignItemType();
  phoneModuleLogic->showArewdJindu();
}

void PhoneModuieCtrl::CloseOnclicke(engine::PointerEventData&) {
  // A running spin, or a result not yet closed, keeps the page open, so the light and its pop-up
  // do not lose their page.
  if (StartBtnNotOnclicke) return;
  CancelInvoke(kAnimatorInvoke);
  if (phoneModuleVew) phoneModuleVew->Clean();
  UIBase::Instance().CloseUIFrome(gameObject());
  // This and the next line use no member of the page object, refreshPlayNotice being static, so
  // they hold even if closing has already destroyed the page.
  PlayerLink::Get().SetStopTime(false);
  if (refreshPlayNotice) refreshPlayNotice();
}
