#include "game/CLoadingState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"
#include "game/PlayerDataManger.h"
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

  // A year later on the same day number: only the day is compared.
  PhoneModuieData::Instance().set_AllLotteryNumber(0);
  StartAt(kNoon + kDay + 365 * kDay);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), 0);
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
