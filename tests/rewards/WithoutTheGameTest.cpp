// The rewards on their own, with nothing handed in from the game above them: the reward
// configuration is read from the shipped file and kept for the run without being stored, no row
// is picked, the wheel draws nothing, every click passes and closing the page reaches no screen.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/UserRewardConfigDTO.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/UIBase.h"

namespace {

class WithoutTheGameTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Whatever a linked game handed in is put aside for the test and back afterwards.
    link_ = PlayerLink::Set(nullptr);
    store_ = std::exchange(LoadConigDataMrg::secretStore, nullptr);
    draw_ = std::exchange(PhoneModuieData::percentDraw, nullptr);
    lock_ = std::exchange(UIBase::buttonOnclickTime, nullptr);
    notice_ = std::exchange(PhoneModuieCtrl::refreshPlayNotice, nullptr);
    PhoneModuieData::Instance().PhoneRandom.reset();
  }
  void TearDown() override {
    PhoneModuieCtrl::refreshPlayNotice = notice_;
    UIBase::buttonOnclickTime = lock_;
    PhoneModuieData::percentDraw = draw_;
    LoadConigDataMrg::secretStore = store_;
    // The stand-in keeps what it was given for the run; the next test starts without it.
    PlayerLink::Get().SetUserRewardConfig(nullptr);
    PlayerLink::Get().SetNowUseRewardConfigDTO(nullptr);
    PlayerLink::Set(std::move(link_));
    GameTest::TearDown();
  }

  std::unique_ptr<PlayerLink> link_;
  LoadConigDataMrg::SecretStore* (*store_)() = nullptr;
  decltype(PhoneModuieData::percentDraw) draw_ = nullptr;
  bool (*lock_)() = nullptr;
  void (*notice_)() = nullptr;
};

TEST_F(WithoutTheGameTest, TheShippedConfigurationIsUsedForTheRunAndNothingIsStored) {
  engine::LogCapture logs;
  LoadConigDataMrg loader;
  loader.LoadUserRewardFromLocal();
  const auto config = PlayerLink::Get().userRewardConfigDTO();
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(config->configList.empty()) << "the shipped file is read";
  EXPECT_TRUE(logs.Contains("没有加密存储：奖励配置只读内置文件，不保存"));
  EXPECT_FALSE(engine::Preferences::HasKey(engine::crypto::Md5Hex(LoadConigDataMrg::kConfigKey)));
  EXPECT_FALSE(engine::Preferences::HasKey(LoadConigDataMrg::kConfigKey));

  // A grant still counts its row down for the run; saving it only says that it cannot.
  RewardConfigDTO& row = *config->configList.front();
  const int day = row.dayLimit, life = row.lifeLimit;
  loader.GetRewardSucess(row);
  EXPECT_EQ(row.dayLimit, day - 1);
  EXPECT_EQ(row.lifeLimit, life - 1);
  EXPECT_TRUE(logs.Contains("没有加密存储：奖励配置未保存"));
  EXPECT_EQ(loader.RefreshData(), nullptr) << "nothing stored, nothing to refresh";

  // A second load reads the shipped file again: nothing was kept behind the run's back.
  loader.LoadUserRewardFromLocal();
  EXPECT_EQ(PlayerLink::Get().userRewardConfigDTO()->configList.front()->dayLimit, day);
}

TEST_F(WithoutTheGameTest, TheStandInPicksNoRowDrawsNothingAndLetsEveryClickPass) {
  PlayerLink& link = PlayerLink::Get();
  EXPECT_FALSE(link.VantaBuild());
  EXPECT_TRUE(link.useSuperSdk());
  EXPECT_EQ(link.GameLevel(), 1);
  EXPECT_EQ(link.GetPhoneRewardConfig(KeyNameSaverData::lottery_wheel_70_less, 1, false), nullptr);
  EXPECT_EQ(link.GetPhoneSignRewardConfig(KeyNameSaverData::sign_in, 1), nullptr);
  auto row = std::make_shared<RewardConfigDTO>();
  link.SetNowUseRewardConfigDTO(row);
  EXPECT_EQ(link.NowUseRewardConfigDTO(), row) << "the row being reported is kept for the report";

  EXPECT_EQ(PhoneModuieData::Instance().DrawPercent({10, 90}), -1);
  EXPECT_EQ(PhoneModuieData::Instance().PhoneRandom, nullptr);
  EXPECT_TRUE(UIBase::ClickPasses());
  EXPECT_TRUE(UIBase::ClickPasses());
}

}  // namespace
