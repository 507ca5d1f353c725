// The game's side of what the rewards and the phone-prize page reach above them: the player data,
// the encrypted store, the click lock, the percentage draw and the play screen's notice mark.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/Main.h"
#include "game/PlayFixture.h"
#include "game/PlayerDataManger.h"
#include "game/PlayerPrefsMgr.h"
#include "game/ProbabilityValue.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/UserRewardConfigDTO.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/UIBase.h"

namespace {

// The player data and the phone data are singletons that outlive a test, so flags, rows and the
// percentage bag changed here would leak into the next one. The fixture drops the bag and the
// encrypted store before and after each test, and puts the player data back afterwards.
class GameRewardsWiringTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The base has just opened a new preference folder. A store instance left over from earlier
    // would still hold what it read from the old one.
    PlayerPrefsMgr::DestroyInstance();
    PhoneModuieData::Instance().PhoneRandom.reset();
  }
  void TearDown() override {
    // This runs before the base closes the preferences. The rows and configuration are shared
    // pointers, so clearing them here also lets go of the test's objects.
    PlayerDataManger& player = PlayerDataManger::Instance();
    player.isDebug = true;
    player.IsBuyUser = true;
    player.isStopTime = false;
    player.userRewardConfigDTO = nullptr;
    player.RewardMap.clear();
    player.NowUseRewardConfigDTO = nullptr;
    PhoneModuieData::Instance().PhoneRandom.reset();
    PlayerPrefsMgr::DestroyInstance();
    GameTest::TearDown();
  }
};

TEST_F(GameRewardsWiringTest, TheRewardsWriteTheFlagsOfThePlayersOwnData) {
  PlayerLink& link = PlayerLink::Get();
  PlayerDataManger& player = PlayerDataManger::Instance();
  const struct {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> read;
  } flags[] = {
      {"IsBuyUser", [&](bool v) { link.SetIsBuyUser(v); }, [&] { return player.IsBuyUser; }},
      {"isDebug", [&](bool v) { link.SetIsDebug(v); }, [&] { return player.isDebug; }},
      {"isStopTime", [&](bool v) { link.SetStopTime(v); }, [&] { return player.isStopTime; }},
  };
  for (const auto& f : flags) {
    // A setter that does nothing cannot pass: a flag stuck at either value fails on one of these
    // steps, whatever it held at the start.
    for (bool value : {false, true, false}) {
      f.set(value);
      EXPECT_EQ(f.read(), value) << f.name;
    }
  }
  EXPECT_EQ(link.VantaBuild(), PlayerDataManger::VantaBuild);
  EXPECT_EQ(link.useSuperSdk(), PlayerDataManger::useSuperSdk);
  // The level goes in on the player's side and comes out through the link, the opposite direction
  // to the flags above.
  player.set_GameLevel(37);
  EXPECT_EQ(link.GameLevel(), 37);
}

TEST_F(GameRewardsWiringTest, AConfigurationHandedInFillsTheRowMapThePickersRead) {
  PlayerLink& link = PlayerLink::Get();
  PlayerDataManger& player = PlayerDataManger::Instance();
  auto config = UserRewardConfigDTO::FromJson(R"({"phoneFragmentGeneralLimit": 101, "giftFragmentGeneralLimit": 101,
    "configList": [{"rewardLevel": 7, "stage": 2, "phoneFragment": 3, "dayLimit": 1, "lifeLimit": 1}],
    "sceneList": [{"forScene": "lottery_wheel_sign_in_1", "rewardLevelList": [7]}]})");
  ASSERT_TRUE(config);
  // Both sides must hold this same object, not equal copies, which is why the next check compares
  // pointers.
  link.SetUserRewardConfig(std::make_shared<UserRewardConfigDTO>(std::move(*config)));
  EXPECT_EQ(player.userRewardConfigDTO, link.userRewardConfigDTO());
  ASSERT_EQ(player.RewardMap.count(KeyNameSaverData::sign_in), 1u);
  // The picker finds the row by scene and stage: stage 2 is on the row of level 7, and the scene
  // lists level 7.
  const auto row = link.GetPhoneSignRewardConfig(KeyNameSaverData::sign_in, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rewardLevel, 7);

  link.SetNowUseRewardConfigDTO(row);
  EXPECT_EQ(player.NowUseRewardConfigDTO, row);
  EXPECT_EQ(link.NowUseRewardConfigDTO(), row);
}

TEST_F(GameRewardsWiringTest, TheConfigurationsStoreIsTheEncryptedOne) {
  ASSERT_NE(LoadConigDataMrg::secretStore, nullptr);
  // The value is written through the hook and read through PlayerPrefsMgr, so the two must share
  // one store.
  LoadConigDataMrg::SecretStore* store = LoadConigDataMrg::secretStore();
  ASSERT_NE(store, nullptr);
  store->SetString("wired_key", "wired value");
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("wired_key"), "wired value");
  EXPECT_FALSE(engine::Preferences::HasKey("wired_key")) << "the entry is named by its hash, not its key";
  EXPECT_TRUE(store->HasKey("wired_key"));
  // A new run's store reads the entry back from the preferences.
  PlayerPrefsMgr::DestroyInstance();
  // With the instance destroyed, no value held in memory can answer here.
  EXPECT_EQ(LoadConigDataMrg::secretStore()->TryGetString("wired_key"), "wired value");
}

TEST_F(GameRewardsWiringTest, TheWheelDrawsFromTheGamesPercentageBagAndKeepsIt) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  int ones = 0;
  // With weights 10 and 90 the bag holds ten tickets that give 1. Emptying it in 100 draws yields
  // exactly ten; independent draws, or a bag remade on each call, would only come near that.
  for (int i = 0; i < 100; ++i) ones += data.DrawPercent({10, 90}) == 1;
  EXPECT_EQ(ones, 10) << "one bag of 100 tickets, made once and drawn from";
  ASSERT_NE(data.PhoneRandom, nullptr);
  EXPECT_EQ(data.PhoneRandom->ProbabilityList, (std::vector<int>{10, 90}));
}

TEST_F(GameRewardsWiringTest, TheClickLockIsTheStartComponentsOnce) {
  EXPECT_TRUE(UIBase::ClickPasses()) << "without the start component every click passes";
  EXPECT_TRUE(UIBase::ClickPasses());
  engine::GameObject::Create("Main")->AddComponent<Main>();
  Frames(1);
  EXPECT_TRUE(UIBase::ClickPasses());
  EXPECT_FALSE(UIBase::ClickPasses()) << "a second click inside the second is refused";
  // Seventy frames have to carry the clock past the one-second lock that the accepted click
  // started.
  Frames(70);
  EXPECT_TRUE(UIBase::ClickPasses());
}

class PhonePageOverPlayTest : public playtest::PlayTest {};

TEST_F(PhonePageOverPlayTest, ClosingThePageRestartsTheClockAndRefreshesThePlayScreensMark) {
  PhoneModuieData& data = PhoneModuieData::Instance();
  // The chance is set before the play screen opens, so the mark is already lit when it first
  // shows.
  data.set_AllLotteryNumber(1);
  PlayCtrl* play = OpenPlay(1);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->gantanhao);
  EXPECT_TRUE(play->gantanhao->activeSelf()) << "a chance is waiting";

  PhoneModuieCtrl* page = PhoneModuieCtrl::Open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
  // The last chance goes while the page is still open. Closing the page must therefore make the
  // play screen look at the number again, or the mark would stay lit.
  data.set_AllLotteryNumber(0);
  engine::PointerEventData e;
  page->CloseOnclicke(e);
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  EXPECT_FALSE(play->gantanhao->activeSelf()) << "no chance and no task row left";
  Frames(1);
}

}  // namespace
