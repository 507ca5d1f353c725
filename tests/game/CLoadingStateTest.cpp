#include "game/CLoadingState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"
#include "framework/NewDayRule.h"
#include "game/PlayerDataManger.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

namespace {

constexpr int64_t kDay = 86'400'000;
// 2026-03-01 12:00 UTC.
constexpr int64_t kNoon = 1'772'366'400'000;

class CLoadingStateTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const char* tz = std::getenv("TZ");
    oldTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    PlayerDataManger::Instance().isDebug = true;
    PlayerDataManger::Instance().IsBuyUser = true;
    GameTest::TearDown();
  }
  void StartAt(int64_t ms) {
    host::SimulatedHost::Get().SetDeviceClock([ms] { return ms; });
    CLoadingState().OnStateEnter();
  }
  std::string oldTz_;
  bool hadTz_ = false;
};

TEST_F(CLoadingStateTest, LocalDayOfYear) {
  EXPECT_EQ(CLoadingState::LocalDayOfYear(0), 1);
  EXPECT_EQ(CLoadingState::LocalDayOfYear(kNoon), 60);
  EXPECT_EQ(CLoadingState::LocalDayOfYear(1'798'718'400'000 - 1), 365);  // 2026-12-31 23:59:59.999
  EXPECT_EQ(CLoadingState::LocalDayOfYear(1'735'603'200'000), 366);     // 2024-12-31, a leap year
  setenv("TZ", "UTC-9", 1);
  tzset();
  EXPECT_EQ(CLoadingState::LocalDayOfYear(kNoon + 6 * 3'600'000), 61) << "evening in UTC is the next morning further east";
}

TEST_F(CLoadingStateTest, FirstStartGrantsPropsOnceAndTheWheelResetsOnANewDay) {
  PlayerDataManger& p = PlayerDataManger::Instance();
  EventLog log;
  for (const char* e : {"RecallChange", "AutoFillChange", "RearrangeChange"}) log.Listen(e);

  StartAt(kNoon);
  EXPECT_EQ(Preferences::GetInt("firstEnd"), 1);
  EXPECT_EQ(p.RecallNumber(), 1);
  EXPECT_EQ(p.AutoFillNumber(), 1);
  EXPECT_EQ(p.RearrangeNumber(), 1);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"RecallChange", "AutoFillChange", "RearrangeChange"}));
  EXPECT_EQ(Preferences::GetInt("firstEndLastday"), 60);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), 1);
  ASSERT_TRUE(p.Utile);

  // Same day, later: nothing granted, the chances the player used stay used.
  p.set_RecallNumber(0);
  PhoneModuieData::Instance().set_AllLotteryNumber(0);
  log.heard.clear();
  StartAt(kNoon + 6 * 3'600'000);
  EXPECT_EQ(p.RecallNumber(), 0);
  EXPECT_TRUE(log.heard.empty());
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), 0);

  StartAt(kNoon + kDay);
  EXPECT_EQ(Preferences::GetInt("firstEndLastday"), 61);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), 1);
  EXPECT_EQ(p.RecallNumber(), 0);

  // A year later on the same day number is a later date, so a new day.
  PhoneModuieData::Instance().set_AllLotteryNumber(0);
  StartAt(kNoon + kDay + 365 * kDay);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), 1);
}

// The device clock moved back and forward within a few real days, at every start: the wheel's
// daily chance, the reward configuration's day and the phone-prize page's day (with its
// advertisement count and sign-in offer) each see one new day per later date and none for an
// earlier one.
TEST_F(CLoadingStateTest, OnlyALaterDateIsANewDayWhereverTheClockIsMoved) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  struct Step {
    int64_t at;
    bool newDay;
    bool setBack;
  } steps[] = {
      {kNoon, true, false},                          // first start
      {kNoon + 3'600'000, false, false},             // an hour later
      {kNoon - 2 * kDay, false, true},               // set back two days
      {kNoon - 2 * kDay + 3'600'000, false, true},   // and again, still before the last date seen
      {kNoon + 2 * 3'600'000, false, false},         // forward to the real day
      {kNoon + kDay, true, false},                   // the next day
      {kNoon - 364 * kDay, false, true},             // set back to last year's day number 61
      {kNoon + kDay + 3'600'000, false, false},      // back to today
      {kNoon + 40 * kDay, true, false},              // forward a month
      {kNoon + 2 * kDay, false, true},               // then back to a date after the first ones
  };
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    data.set_AllLotteryNumber(0);
    Preferences::SetInt("Had_WathTV_All", 20);
    host::SimulatedHost::Get().SetDeviceClock([ms = step.at] { return ms; });
    engine::LogCapture log;
    CLoadingState().OnStateEnter();
    EXPECT_EQ(data.AllLotteryNumber(), step.newDay ? 1 : 0) << "the wheel's daily chance";
    EXPECT_EQ(log.Contains("不算新的一天"), step.setBack) << "a clock set back says so";
    // The reward configuration's day was taken at the load above; asked again it is the same day.
    EXPECT_FALSE(LoadConigDataMrg().isNowDay());
    EXPECT_EQ(NewDayRule::IsNewDay("LastDay", step.at, "test"), step.newDay) << "the phone-prize page's day";
  }
  // The day-of-year keys are still written beside the full date.
  EXPECT_EQ(Preferences::GetInt("firstEndLastday"), 100);  // 2026-04-10
  EXPECT_EQ(Preferences::GetInt("firstEndLastdayDate"), 20260410);
  EXPECT_EQ(Preferences::GetInt("firstEnter_lastDayNumber"), 100);
  EXPECT_EQ(Preferences::GetInt("LastDayDate"), 20260410);
}

// A save from before the full date was kept holds only the day number: a different number is a
// new day, the same one is not, and either way the date is learned for the next start.
TEST_F(CLoadingStateTest, ASaveWithOnlyTheDayNumberKeepsReadingAndLearnsTheDate) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  Preferences::SetInt("firstEnd", 1);
  Preferences::SetInt("firstEndLastday", 60);
  data.set_AllLotteryNumber(0);
  StartAt(kNoon);
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_EQ(Preferences::GetInt("firstEndLastdayDate"), 20260301);
  StartAt(kNoon - kDay);
  EXPECT_EQ(data.AllLotteryNumber(), 0) << "the learned date already holds the clock set back";

  Preferences::DeleteKey("firstEndLastdayDate");
  Preferences::SetInt("firstEndLastday", 59);
  StartAt(kNoon);
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(Preferences::GetInt("firstEndLastdayDate"), 20260301);
}

TEST_F(CLoadingStateTest, HostFlagsAndPhonePrizeVolume) {
  host::HostSettings s = host::SimulatedHost::Get().settings();
  s.debug = false;
  s.bonusShow = false;
  host::SimulatedHost::Get().Configure(s);
  Preferences::SetInt("SoundOnOff", 1);
  StartAt(kNoon);
  EXPECT_FALSE(PlayerDataManger::Instance().isDebug);
  EXPECT_FALSE(PlayerDataManger::Instance().IsBuyUser);
  EXPECT_FLOAT_EQ(PhoneModuieData::Instance().phoneMusicVolume, 0.f);
  Preferences::SetInt("SoundOnOff", 0);
  StartAt(kNoon);
  EXPECT_FLOAT_EQ(PhoneModuieData::Instance().phoneMusicVolume, 1.f);
}

}  // namespace
