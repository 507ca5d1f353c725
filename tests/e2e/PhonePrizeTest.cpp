// The phone-prize page played from the play screen's phone button through pointer events: the
// daily sign-in, a spin whose light steps round the wheel to the drawn place, the result, the
// advertisement chances up to the day's cap, the countdown to midnight, a task row and a redeem
// request; the sign-in pays again on the next day of a test clock.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "assetsystem/ResManager.h"
#include "e2e/E2eSupport.h"
#include "e2e/InProcessPlay.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/UIFormName.h"
#include "host/SimulatedHost.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneLottery.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleVew.h"
#include "uiframework/CUIManager.h"

using engine::Preferences;

namespace {

// Local wall-clock time of a June day, in ms since 1970, whatever the machine's time zone.
int64_t LocalMs(int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 5;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t)) * 1000;
}

constexpr const char* kPage = "PhoneUIFrom";
const std::string kRoot = std::string(kPage) + "/" + PhoneModuieCtrl::RootStr;
constexpr int kClickGap = 65;  // frames past the one-second click lock

class PhonePrizeTest : public e2e::StartSceneTest {
 protected:
  void SetUp() override {
    StartSceneTest::SetUp();
    StartGame("phone-prize");
    host::SimulatedHost::Get().SetDeviceClock([this] { return now_; });
    Frames(330);  // the loading bar, then level 1
    ASSERT_NE(Play(), nullptr);
  }
  static PlayCtrl* Play() {
    CUIManager* ui = CUIManager::Instance();
    return ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  static PhoneModuieCtrl* Page() {
    engine::GameObject* go = Obj(kPage);
    return go ? go->GetComponent<PhoneModuieCtrl>() : nullptr;
  }
  static std::string TextOf(const std::string& path) {
    engine::GameObject* go = Obj(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(go, p)) << go->name();
    engine::InputInjector::Tap(p);
    Frames(1);
  }
  void Tap(const std::string& path) { Tap(Obj(path)); }
  void OpenPage() {
    Frames(kClickGap);
    Tap(Play()->phoneBtn.get());
    Frames(2);
    ASSERT_NE(Page(), nullptr);
  }
  void ClosePage() {
    Frames(kClickGap);
    Tap(std::string(kPage) + "/Bg/Close");
    Frames(2);
    ASSERT_EQ(Page(), nullptr);
  }
  void SignIn() {
    ASSERT_NE(Obj("PhoneSign"), nullptr);
    Tap("PhoneSign/Bg/Btn");
    Frames(2);
    ASSERT_EQ(Obj("PhoneSign"), nullptr);
  }
  // The place lit now, or -1.
  static int Lit() {
    for (int i = 0; i < PhoneLottery::kPlaces; ++i)
      if (Obj(kRoot + "ChoujiangBg/RewardItems/Item" + std::to_string(i) + "/zhong")) return i;
    return -1;
  }
  // Presses spin and follows the light until the result opens; the places lit, in order.
  std::vector<int> Spin() {
    Frames(kClickGap);
    Tap(kRoot + "ChoujiangBg/RewardItems/StartButton");
    std::vector<int> lit;
    for (int f = 0; f < 400 && !Obj("PhoneReward"); ++f) {
      const int place = Lit();
      if (place >= 0 && (lit.empty() || lit.back() != place)) lit.push_back(place);
      Frames(1);
    }
    return lit;
  }
  // Scrolls the page's content `y` reference pixels down.
  void ScrollTo(float y) {
    engine::GameObject* go = Obj(std::string(kPage) + "/Bg/ScrollView/Viewport/Content");
    ASSERT_NE(go, nullptr);
    dynamic_cast<engine::RectTransform*>(go->transform())->set_anchoredPosition({0, y});
    Frames(2);
  }
  void Screenshot(const std::string& name) {
    const auto differs = e2e::ScreenshotDiffers(name, [this] { Frames(1); });
    EXPECT_FALSE(differs) << name << ": " << differs.value_or("");
  }
  static int Pref(const char* key) { return Preferences::GetInt(key); }

  int64_t now_ = LocalMs(10, 15, 0, 0);
};

// A finger drag far past either end of the page: the content comes back inside its bounds and
// rests there, the close button stays on the screen and still closes the page.
TEST_F(PhonePrizeTest, ThePageComesBackInsideItsBoundsAfterADragAndKeepsItsCloseButton) {
  OpenPage();
  SignIn();
  Frames(40);  // the background takes the rule text's height half a second after opening
  engine::GameObject* contentGo = Obj(std::string(kPage) + "/Bg/ScrollView/Viewport/Content");
  ASSERT_NE(contentGo, nullptr);
  auto* content = dynamic_cast<engine::RectTransform*>(contentGo->transform());
  const float end = content->rect().height - 1334;
  ASSERT_GT(end, 1000);
  auto drag = [&](float dy) {
    engine::InputInjector::Down({375, 667});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      engine::InputInjector::Move({375, 667 + dy * static_cast<float>(i) / 4});
      Frames(1);
    }
    engine::InputInjector::Up({375, 667 + dy});
    Frames(1);
  };
  for (int round = 0; round < 3; ++round) drag(1200);  // flung towards the end, again and again
  Frames(240);
  EXPECT_NEAR(content->anchoredPosition().y, end, 0.5f);
  float rest = content->anchoredPosition().y;
  Frames(30);
  EXPECT_EQ(content->anchoredPosition().y, rest) << "the page creeps after it came to rest";
  // The page's last panel ends near the content's end: no screen of empty background.
  engine::Vector3 corners[4];
  auto* rules = dynamic_cast<engine::RectTransform*>(Obj(kRoot + "RuleTextKuang/guizeBg")->transform());
  auto* view = dynamic_cast<engine::RectTransform*>(Obj(std::string(kPage) + "/Bg/ScrollView/Viewport")->transform());
  rules->GetWorldCorners(corners);
  const float rulesBottom = view->worldToLocalMatrix().MultiplyPoint(corners[0]).y;
  EXPECT_LT(rulesBottom - view->rect().yMin(), 200) << "empty background below the rules";

  drag(-6000);  // and back past the top
  Frames(240);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
  rest = content->anchoredPosition().y;
  Frames(30);
  EXPECT_EQ(content->anchoredPosition().y, rest);

  // On the desktop the mouse wheel scrolls the page about one task row a notch.
  engine::PointerInput::Push({engine::PointerInputEvent::Kind::Scroll, -1, {375, 667}, {0, -1}});
  Frames(2);
  EXPECT_GT(content->anchoredPosition().y, 80);
  EXPECT_LT(content->anchoredPosition().y, 200);

  for (float y : {0.f, end / 2, end}) {
    ScrollTo(y);
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(Obj(std::string(kPage) + "/Bg/Close"), p));
    EXPECT_GT(p.y, 1334 - 160) << "the close button scrolled away at " << y;
  }
  ClosePage();
}

TEST_F(PhonePrizeTest, SignInThenASpinLightsThePlacesUpToTheDrawnOneAndItsResultIsSaved) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  ASSERT_EQ(data.AllLotteryNumber(), 1);  // the day's free chance
  OpenPage();
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);

  // The first opening of the day offers the sign-in; two quick taps pay day 1 once.
  ASSERT_NE(Obj("PhoneSign"), nullptr);
  const int phoneBefore = data.AllphoneFragment(), giftBefore = data.AllgiftFragment();
  engine::Vector2 p;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(Obj("PhoneSign/Bg/Btn"), p));
  engine::InputInjector::Tap(p);
  engine::InputInjector::Tap(p);
  Frames(2);
  EXPECT_EQ(Obj("PhoneSign"), nullptr);
  EXPECT_EQ(Pref(KeyNameSaverData::HadSignDay), 1);
  const int signPieces = data.AllphoneFragment() + data.AllgiftFragment() - phoneBefore - giftBefore;
  EXPECT_GT(signPieces, 0);
  Frames(40);  // the page sizes itself to its rules
  // The rules keep their own spaces, so they wrap between words in every language.
  EXPECT_EQ(TextOf(kRoot + "RuleTextKuang/guizeBg/ruleText"), ResManager::GetTextById("phone_rule_content"));

  // The first scripted draw pays 10 phone fragments: the light runs two turns and stops on place 4.
  const int phone = data.AllphoneFragment();
  const std::vector<int> lit = Spin();
  ASSERT_NE(Obj("PhoneReward"), nullptr);
  ASSERT_GE(lit.size(), 16u);
  for (size_t i = 1; i < lit.size(); ++i) EXPECT_EQ(lit[i], (lit[i - 1] + 1) % 8) << "step " << i;
  EXPECT_EQ(lit.back(), 4);
  // Chance, fragments and draw are saved before the player has closed the result.
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_EQ(data.AllphoneFragment(), phone + 10);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_lottery_All), 1);
  EXPECT_NE(TextOf("PhoneReward/Bg/libaoText").find("x10"), std::string::npos);

  // The page cannot close while the result is open; the result's button closes it.
  Frames(kClickGap);
  Tap(std::string(kPage) + "/Bg/Close");
  EXPECT_NE(Page(), nullptr);
  Frames(kClickGap);
  Tap("PhoneReward/Bg/Btn");
  Frames(2);
  EXPECT_EQ(Obj("PhoneReward"), nullptr);
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_EQ(TextOf(kRoot + "MyArewd/Arewd1/jingduBg/Text"), std::to_string(data.AllphoneFragment()) + "/100");

  // The same day the page offers no second sign-in; the next day it pays day 2.
  ClosePage();
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  OpenPage();
  EXPECT_EQ(Obj("PhoneSign"), nullptr);
  ClosePage();
  now_ = LocalMs(11, 9, 0, 0);
  OpenPage();
  SignIn();
  EXPECT_EQ(Pref(KeyNameSaverData::HadSignDay), 2);
}

TEST_F(PhonePrizeTest, AdvertisementsGiveChancesUpToTheDailyCapThenTheCountdownRunsToMidnight) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllLotteryNumber(0);
  Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, KeyNameSaverData::ShowAdsMaxNumber - 1);
  now_ = LocalMs(10, 23, 58, 0);
  OpenPage();
  SignIn();  // a new day: the sign-in comes first and the day's count starts again
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 0);
  Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, KeyNameSaverData::ShowAdsMaxNumber - 1);
  ClosePage();
  OpenPage();
  const std::string button = kRoot + "ChoujiangBg/RewardItems/StartButton";
  EXPECT_EQ(TextOf(button + "/Text"), "(19/20)");

  // The simulated host plays the advertisement: one chance and the twentieth of the day.
  const auto requests = host::SimulatedHost::Get().ads().requestCount();
  Frames(kClickGap);
  Tap(button);
  Frames(30);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 1);
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 20);

  Spin();
  Frames(kClickGap);
  Tap("PhoneReward/Bg/Btn");
  Frames(2);

  // At the cap the button asks for nothing more and counts down to local midnight.
  const std::string time = button + "/time";
  ASSERT_NE(Obj(time), nullptr);
  const int left = PhoneModuleVew::kDay - PhoneModuleVew::LocalSecondsOfDay(now_);
  EXPECT_EQ(TextOf(time), PhoneModuleVew::GetMMSSString(left));
  EXPECT_EQ(TextOf(button + "/Text"), "");
  Frames(kClickGap);
  Tap(button);
  Frames(30);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 1);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 20);
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_NE(Obj("PhoneTost"), nullptr);

  // Midnight on the countdown gives the day's advertisements back without reopening the page. A
  // tick counts one second per whole 1000 ms of frame time, so a second takes a little over 60
  // frames of 1/60 s.
  Frames(64 * (left + 1));
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 0);
  EXPECT_EQ(Obj(time), nullptr);
  EXPECT_EQ(TextOf(button + "/Text"), "(0/20)");
}

// The device clock moved back and forth within a real day: the page finds a new day (the sign-in
// offer, the day's advertisements back) only on a later date, never on an earlier one.
TEST_F(PhonePrizeTest, OnlyALaterDateOffersTheSignInAndTheDaysAdvertisementsAgain) {
  OpenPage();
  SignIn();
  ClosePage();
  struct Step {
    int day, hour;
    bool newDay;
  } steps[] = {{9, 15, false}, {10, 18, false}, {1, 9, false}, {11, 8, true}, {10, 23, false}, {12, 0, true}};
  int signedDays = 1;
  for (const auto& step : steps) {
    SCOPED_TRACE("June " + std::to_string(step.day) + " " + std::to_string(step.hour) + ":00");
    Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, KeyNameSaverData::ShowAdsMaxNumber);
    now_ = LocalMs(step.day, step.hour, 0, 0);
    OpenPage();
    EXPECT_EQ(Obj("PhoneSign") != nullptr, step.newDay);
    EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), step.newDay ? 0 : KeyNameSaverData::ShowAdsMaxNumber);
    if (step.newDay) {
      SignIn();
      ++signedDays;
    }
    EXPECT_EQ(Pref(KeyNameSaverData::HadSignDay), signedDays);
    ClosePage();
  }
}

// Counts read from an edited save: a negative chance count is no chance (an advertisement then
// gives one, not a step towards zero), and a sign-in count at INT_MAX neither wraps nor offers a
// day that has no row.
TEST_F(PhonePrizeTest, EditedCountsAtTheEndsOfIntNeitherWrapNorGoNegative) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  Preferences::SetInt(KeyNameSaverData::LotteryNumber, -5);
  Preferences::SetInt(KeyNameSaverData::HadSignDay, INT_MAX);
  OpenPage();
  EXPECT_EQ(Obj("PhoneSign"), nullptr) << "no row for a day past the last";
  const std::string button = kRoot + "ChoujiangBg/RewardItems/StartButton";
  const auto requests = host::SimulatedHost::Get().ads().requestCount();
  Frames(kClickGap);
  Tap(button);
  Frames(30);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 1) << "no chance: the button asks for one";
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 1);
  EXPECT_EQ(Pref(KeyNameSaverData::HadSignDay), INT_MAX);
}

TEST_F(PhonePrizeTest, AnAdvertisementThatNeverAnswersLeavesTheButtonWorkingAfterReopening) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllLotteryNumber(0);
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::AfterFrames(host::AdPolicy::Answer::Reward, 1 << 30));
  OpenPage();
  SignIn();
  const std::string button = kRoot + "ChoujiangBg/RewardItems/StartButton";
  const auto requests = host::SimulatedHost::Get().ads().requestCount();
  Frames(kClickGap);
  Tap(button);
  Frames(60);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 1);
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  ClosePage();

  // Reopened, the button asks again: an advertisement closed early gives and counts nothing, one
  // watched to the end gives the chance.
  OpenPage();
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::Now(host::AdPolicy::Answer::NoReward));
  Frames(kClickGap);
  Tap(button);
  Frames(30);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 2);
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 0);
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  Frames(kClickGap);
  Tap(button);
  Frames(30);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), requests + 3);
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(Pref(KeyNameSaverData::Had_WathTV_All), 1);
}

TEST_F(PhonePrizeTest, ATaskRowPaysOnceItsLevelIsReachedAndARedeemRequestStaysOnTheDevice) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  Preferences::SetInt(KeyName::gameLevel, 20);
  OpenPage();
  SignIn();
  ScrollTo(1500);  // scrolled down to the task rows
  const std::string row = kRoot + "Suipian/Task1/";
  const int phone = data.AllphoneFragment();
  Frames(kClickGap);
  Tap(row + "Btn");
  Frames(2);
  ASSERT_NE(Obj("PhoneReward"), nullptr);
  EXPECT_EQ(Pref("phoneLeve100"), 1);
  EXPECT_GT(data.AllphoneFragment(), phone);
  EXPECT_NE(Obj(row + "hadBtn"), nullptr);
  Frames(kClickGap);
  Tap("PhoneReward/Bg/Btn");
  Frames(2);
  EXPECT_EQ(data.AllLotteryNumber(), 1);  // a task's result takes no chance
  const int paid = data.AllphoneFragment();
  Frames(kClickGap);
  Tap(row + "Btn");
  Frames(2);
  EXPECT_EQ(Obj("PhoneReward"), nullptr);
  EXPECT_EQ(data.AllphoneFragment(), paid);
  // The level-50 row is not reached yet.
  Frames(kClickGap);
  Tap(kRoot + "Suipian/Task2/Btn");
  Frames(2);
  EXPECT_EQ(Obj("PhoneReward"), nullptr);
  ScrollTo(0);
  ClosePage();

  // A full phone card: the redeem pop-up only saves the request.
  data.set_AllphoneFragment(100);
  OpenPage();
  EXPECT_EQ(Pref(KeyNameSaverData::Arewd1Btn_CanOpen), 1);
  ScrollTo(700);
  Frames(kClickGap);
  Tap(kRoot + "MyArewd/Arewd1/Btn");
  Frames(2);
  ASSERT_NE(Obj("PhoneEmaile"), nullptr);
  Tap("PhoneEmaile/Mask/Bg/CloseBtn");
  Frames(2);
  EXPECT_EQ(Pref(KeyNameSaverData::Arewd1Btn_CanOpen), 1);
  Frames(kClickGap);
  Tap(kRoot + "MyArewd/Arewd1/Btn");
  Frames(2);
  Tap("PhoneEmaile/Mask/Bg/Btn");
  Frames(2);
  EXPECT_EQ(Pref(KeyNameSaverData::Arewd1Btn_CanOpen), 2);
  Frames(kClickGap);
  Tap(kRoot + "MyArewd/Arewd1/Btn");
  Frames(2);
  EXPECT_EQ(Obj("PhoneEmaile"), nullptr);
}

// The page and its pop-ups as a player of each language sees them.
TEST_F(PhonePrizeTest, ClosingATaskResultDuringASpinKeepsTheWheelLocked) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  Preferences::SetInt(KeyName::gameLevel, 20);
  OpenPage();
  SignIn();
  // A few more turns of the light, so that two one-second click locks fit into the spin.
  Page()->phoneLottery->Quanshu = 8;
  Frames(kClickGap);
  Tap(kRoot + "ChoujiangBg/RewardItems/StartButton");
  Frames(2);
  ASSERT_TRUE(Page()->StartBtnNotOnclicke) << "the spin runs";
  ASSERT_EQ(data.AllLotteryNumber(), 0);
  // While the light runs: a task claim, and its result closed.
  ScrollTo(1500);
  Frames(kClickGap);
  Tap(kRoot + "Suipian/Task1/Btn");
  Frames(2);
  ASSERT_NE(Obj("PhoneReward"), nullptr);
  Frames(kClickGap);
  Tap("PhoneReward/Bg/Btn");
  Frames(2);
  ASSERT_EQ(Obj("PhoneReward"), nullptr) << "the wheel's own result is not out yet";
  EXPECT_TRUE(Page()->StartBtnNotOnclicke) << "the spin is still running";
  ScrollTo(0);
  Frames(kClickGap);
  Tap(std::string(kPage) + "/Bg/Close");
  EXPECT_NE(Page(), nullptr) << "the page stays while its wheel turns";
  // The wheel's result unlocks it.
  for (int f = 0; f < 400 && !Obj("PhoneReward"); ++f) Frames(1);
  ASSERT_NE(Obj("PhoneReward"), nullptr);
  Frames(kClickGap);
  Tap("PhoneReward/Bg/Btn");
  Frames(2);
  EXPECT_FALSE(Page()->StartBtnNotOnclicke);
  ClosePage();
}

TEST_F(PhonePrizeTest, ScreensInEnglishArabicAndJapanese) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    data.language = language;
    Preferences::SetInt(KeyNameSaverData::ToDayHadSign, 0);
    Preferences::SetInt(KeyNameSaverData::LastDay, 0);
    Preferences::SetInt(KeyNameSaverData::Arewd1Btn_CanOpen, 0);
    data.set_AllLotteryNumber(1);
    data.set_AllphoneFragment(0);
    const std::string tag = std::string("phone-") + language;
    OpenPage();
    Screenshot(tag + "-signin.png");
    SignIn();
    Frames(40);
    Screenshot(tag + "-page.png");
    Spin();
    ASSERT_NE(Obj("PhoneReward"), nullptr);
    Screenshot(tag + "-result.png");
    Frames(kClickGap);
    Tap("PhoneReward/Bg/Btn");
    Frames(2);
    ClosePage();
    data.set_AllphoneFragment(100);  // a full card to redeem
    OpenPage();
    ScrollTo(1300);
    Screenshot(tag + "-page-lower.png");
    ScrollTo(2200);
    Screenshot(tag + "-page-rules.png");
    ScrollTo(700);
    Frames(kClickGap);
    Tap(kRoot + "MyArewd/Arewd1/Btn");
    Frames(2);
    ASSERT_NE(Obj("PhoneEmaile"), nullptr);
    Screenshot(tag + "-redeem.png");
    Tap("PhoneEmaile/Mask/Bg/CloseBtn");
    Frames(2);
    ScrollTo(0);
    ClosePage();
  }
  data.language = "";
}

// The real program stops while the light of its first spin is still running; started again, the
// spin's fragments and draw are kept and its chance is not given back.
TEST(PhonePrizeRunTest, AProgramStoppedMidSpinKeepsTheRewardAndGivesNoExtraSpin) {
  const auto dir = e2e::FreshDir("phone-stopped-mid-spin");
  const auto script = dir.parent_path() / "phone-stopped-mid-spin.txt";
  const std::string start = std::string(kRoot) + "ChoujiangBg/RewardItems/StartButton";
  std::ofstream(script) << "380 tap 610 313\n"  // the first board's how-to-play pages, closed
                        << "420 tapobj UIRoot/Canvas_Play/Bg/TopRoot/phoneBtn\n"
                        << "460 tapobj PhoneSign/Bg/Btn\n"
                        << "540 tapobj " << start << "\n";
  // A spin runs at least 16 light steps of 0.1 s; the run ends 0.2 s after the press.
  auto run = e2e::RunGame(dir, 552, {"--input", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.output.find("no active object"), std::string::npos) << run.output;
  const int signedPieces = e2e::SavedInt(dir, KeyNameSaverData::AllphoneFragment) - 10;
  EXPECT_EQ(e2e::SavedInt(dir, KeyNameSaverData::LotteryNumber), 0);
  EXPECT_EQ(e2e::SavedInt(dir, KeyNameSaverData::Had_lottery_All), 1);
  EXPECT_GE(signedPieces, 0);

  run = e2e::RunGame(dir, 420);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(e2e::SavedInt(dir, KeyNameSaverData::LotteryNumber), 0);
  EXPECT_EQ(e2e::SavedInt(dir, KeyNameSaverData::Had_lottery_All), 1);
  EXPECT_EQ(e2e::SavedInt(dir, KeyNameSaverData::AllphoneFragment), signedPieces + 10);
}

}  // namespace
