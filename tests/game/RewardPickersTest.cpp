// The row pickers of the player data over small hand-made configurations.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/KeyName.h"
#include "game/RewardFixture.h"
#include "rewards/phone/KeyNameSaverData.h"

using engine::Preferences;

namespace {

// Installs small JSON configurations, sets what the player already holds (money on the player
// data, fragments in the preferences) and checks which row a picker returns, named through Stage
// or Index. Picking leaves a row's limits alone, while a grant through GetRewardSucess lowers
// them. Install comes before a pick, since the pickers and Index read the configuration it puts in
// place.
class RewardPickersTest : public rewardtest::RewardTest {
 protected:
  static PlayerDataManger& Player() { return PlayerDataManger::Instance(); }
  // The stage of the picked row, or -1 for none.
  static int Stage(const std::shared_ptr<RewardConfigDTO>& r) { return r ? r->stage : -1; }
  // Where the picked row stands in the file, or -1 for none.
  static int Index(const std::shared_ptr<RewardConfigDTO>& r) {
    // Compares pointers, since stages can repeat: the first two rows of kPhone both have stage 1.
    // A picker must therefore hand out the installed row object itself; a copy would count as -1.
    const auto& rows = Player().userRewardConfigDTO->configList;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == r) return static_cast<int>(i);
    return -1;
  }
};

// Rows are told apart by their stage. Level 3 comes first in the file, so only the level order
// puts level 1 first; level 1's first row is spent on its life limit.
constexpr const char* kMoney = R"({"bonusGeneralLimit": 1.0, "configList": [
    {"rewardLevel": 3, "bonus": 0.1, "dayLimit": 1, "lifeLimit": 1, "stage": 30},
    {"rewardLevel": 1, "bonus": 0.5, "dayLimit": 1, "lifeLimit": 0, "stage": 10},
    {"rewardLevel": 1, "bonus": 0.5, "dayLimit": 2, "lifeLimit": 2, "stage": 11},
    {"rewardLevel": 2, "bonus": 0.8, "dayLimit": 1, "lifeLimit": 1, "stage": 20}],
  "sceneList": [{"forScene": "finished_level_bonus", "rewardLevelList": [3, 1, 2]}]})";

// The scene's list [3, 1, 2] does not set the order either, or holding nothing would give stage
// 30. A sum equal to the cap is refused: holding 0.5, level 1 makes 1.0 and level 2 makes 1.3, so
// the pick moves on to level 3 with 0.6.
TEST_F(RewardPickersTest, TheMoneyPickTakesTheLowestLevelsFirstLiveRowThatStaysBelowTheCap) {
  const struct {
    const char* name;
    float money;
    int stage;
  } cases[] = {
      {"level 1, its first row spent for life", 0.0f, 11},
      {"0.5 + 0.5 reaches the cap of 1: level 2 is too big as well, level 3 fits", 0.5f, 30},
      {"just below the cap", 0.4999f, 11},
      {"nothing fits", 0.95f, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(kMoney);
    Player().set_MoneyNumber(c.money);
    EXPECT_EQ(Stage(Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus)), c.stage);
  }
  engine::LogCapture log;
  EXPECT_EQ(Player().GetLeveMonyRewardConfig("no_such_scene"), nullptr);
  EXPECT_TRUE(log.Contains("档位表中没有这个场景的奖励"));
  log.Clear();
  Player().set_MoneyNumber(0);
  Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus);
  EXPECT_TRUE(log.Contains("获得红包档位：1--dayLimit:2"));
}

TEST_F(RewardPickersTest, CapsAreComparedInSinglePrecision) {
  // In single precision 0.1 + 0.2 is exactly 0.3, so the cap refuses it; in double it would fit.
  Install(R"({"bonusGeneralLimit": 0.3, "configList": [{"rewardLevel": 1, "bonus": 0.1, "dayLimit": 1, "lifeLimit": 1}],
              "sceneList": [{"forScene": "finished_level_bonus", "rewardLevelList": [1]}]})");
  Player().set_MoneyNumber(0.2f);
  EXPECT_EQ(Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus), nullptr);
  // 0.19 + 0.1 stays under 0.3, which shows that the refusal above came from the sum and not from
  // the row's limits.
  Player().set_MoneyNumber(0.19f);
  EXPECT_NE(Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus), nullptr);
}

// Stage 11 has both limits at 2, so two grants use it up; stages 20 and 30 allow one each and
// follow in level order. The sequence needs the held money not to grow with a grant: at 0.5 the
// second pick would already be 30.
TEST_F(RewardPickersTest, GrantsCountARowDownUntilThePickersPassItBy) {
  Install(kMoney);
  Player().set_MoneyNumber(0);
  LoadConigDataMrg manager;
  std::vector<int> picked;
  for (int i = 0; i < 4; ++i) {
    auto row = Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus);
    picked.push_back(Stage(row));
    if (row) manager.GetRewardSucess(*row);
  }
  EXPECT_EQ(picked, (std::vector<int>{11, 11, 20, 30}));
  EXPECT_EQ(Stage(Player().GetLeveMonyRewardConfig(KeyName::finished_level_bonus)), -1);
  // Reads the stored text instead of the live rows, to show that grants are saved too. Index 2 is
  // the stage 11 row, down from 2 to 0.
  auto saved = UserRewardConfigDTO::FromJson(Stored());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->configList[2]->dayLimit, 0);
  EXPECT_EQ(saved->configList[2]->lifeLimit, 0);
}

// Caps of 10 fragments of each kind. The scene orders the rows E F B D A G; C is spent.
constexpr const char* kPhone = R"({"phoneFragmentGeneralLimit": 10, "giftFragmentGeneralLimit": 10, "configList": [
    {"rewardLevel": 5, "stage": 1, "phoneFragment": 1, "dayLimit": 1},
    {"rewardLevel": 4, "stage": 1, "phoneFragment": 2, "dayLimit": 1},
    {"rewardLevel": 4, "stage": 2, "giftFragment": 3, "dayLimit": 0},
    {"rewardLevel": 4, "stage": 3, "giftFragment": 2, "dayLimit": 1},
    {"rewardLevel": 2, "stage": 4, "phoneFragment": 5, "dayLimit": 1},
    {"rewardLevel": 3, "stage": 5, "phoneFragment": 1, "dayLimit": 1},
    {"rewardLevel": 6, "stage": 6, "giftFragment": 1, "dayLimit": 1}],
  "sceneList": [{"forScene": "wheel", "rewardLevelList": [2, 3, 4, 5, 6]}]})";

// A nonzero stage picks by stage; stage 0 takes the lowest level that fits, among rows with gift
// fragments when gift is set. Reaching 10 is already too much. Stage 1 holding 8: B would make 10,
// so nothing is picked, though A would make 9. Tasks holding 5: E would make 10, so F is taken
// with 6.
TEST_F(RewardPickersTest, ThePhonePickHasThreeModes) {
  const struct {
    const char* name;
    int stage;
    bool gift;
    int phoneHeld;
    int giftHeld;
    int picked;
  } cases[] = {
      {"stage: the first live row of the stage in scene order", 1, false, 0, 0, 1},
      {"stage: first row over the phone cap, the later fitting row is not considered", 1, false, 8, 0, -1},
      {"stage: the gift cap counts too", 3, false, 0, 8, -1},
      {"stage: a spent row is passed by", 2, false, 0, 0, -1},
      {"tasks: lowest level first", 0, false, 0, 0, 4},
      {"tasks: level 2 over the phone cap, level 3 fits", 0, false, 5, 0, 5},
      {"tasks: only the phone cap counts", 0, false, 0, 9, 4},
      {"gift: lowest level with gift fragments", 0, true, 0, 0, 3},
      {"gift: level 4 over the gift cap, level 6 fits", 0, true, 0, 8, 6},
      {"gift: only the gift cap counts", 0, true, 9, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(kPhone);
    Preferences::SetInt(KeyNameSaverData::AllphoneFragment, c.phoneHeld);
    Preferences::SetInt(KeyNameSaverData::AllgiftFragment, c.giftHeld);
    EXPECT_EQ(Index(Player().GetPhoneRewardConfig("wheel", c.stage, c.gift)), c.picked);
  }
  engine::LogCapture log;
  Preferences::SetInt(KeyNameSaverData::AllgiftFragment, 0);
  Player().GetPhoneRewardConfig("wheel", 0, true);
  EXPECT_TRUE(log.Contains("获得抽耳机档位：4--dayLimit:1"));
}

// Holding 8, row B would make 10 and is refused, without falling through to A, which would fit.
// The ways to get no row differ in the log: the cap and the unknown scene have their own messages,
// and a stage without rows leaves no entry.
TEST_F(RewardPickersTest, TheSignInPickTakesTheStagesFirstLiveRowWithinBothCaps) {
  const struct {
    const char* name;
    const char* scene;
    int stage;
    int phoneHeld;
    int picked;
    const char* logged;
  } cases[] = {
      {"sign-in day 1", "wheel", 1, 0, 1, "签到获得抽手机档位：4--dayLimit:1"},
      {"over the phone cap", "wheel", 1, 8, -1, "签到档位表中没有这个场景的奖励"},
      {"no row for the day", "wheel", 9, 0, -1, ""},
      {"no such scene", "sign", 1, 0, -1, "档位表中没有这个场景的奖励"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(kPhone);
    Preferences::SetInt(KeyNameSaverData::AllphoneFragment, c.phoneHeld);
    // Starts after the install and the preference write, so the check for an empty log judges the
    // pick alone.
    engine::LogCapture log;
    EXPECT_EQ(Index(Player().GetPhoneSignRewardConfig(c.scene, c.stage)), c.picked);
    if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
    else EXPECT_TRUE(log.entries().empty());
  }
}

}  // namespace
