/*
 * Runs the box screen inside the simulated game and checks what it pays, what it shows and where
 * its claim button leads. A box is opened directly or earned by a win that fills the star bar, and
 * it pays during opening. Eligibility, bonus rows, balances, refused writes and the random seed
 * must therefore be set before the box opens. The tests share the player data and preference
 * singletons with the screen, so they read results from there as well as from the widgets.
 */
#include "game/screens/BoxUICtrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "game/PlayerPrefsMgr.h"
#include "game/screens/WinScreenFixture.h"
#include "support/RefusedWrite.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/UserRewardConfigDTO.h"

using engine::Preferences;

namespace {

constexpr const char* kClaim = "UIRoot/Canvas_BoxUI/Bg/ClaimBtn";

class BoxUICtrlTest : public wintest::WinScreenTest {
 protected:
  // Each call pays a reward as a side effect, so a test that compares balances reads the old one
  // first. A missing form is only recorded as a failure here; callers assert on the pointer before
  // they use it.
  BoxUICtrl* OpenBox() {
    UI()->OpenForm(UIFormName::Canvas_BoxUI, false, true, false);
    BoxUICtrl* box = UI()->GetForm<BoxUICtrl>(UIFormName::Canvas_BoxUI);
    EXPECT_NE(box, nullptr);
    return box;
  }
  // A win on `level` with the bar one star short, so the first landed star opens the box; it
  // returns once the claim button shows.
  BoxUICtrl* EarnBox(int level) {
    Preferences::SetInt(KeyName::prossStarNumber, 4);
    // A win that could not be played gives null, so the caller's assertion stops the test before
    // it touches the box.
    if (!WinLevel(level, 3)) return nullptr;
    UntilStarsLanded();
    // The claim button is hidden until kRevealMs has passed; the extra 100 ms keeps the wait from
    // ending right on that edge.
    FramesForMs(BoxUICtrl::kRevealMs + 100);
    return UI()->GetForm<BoxUICtrl>(UIFormName::Canvas_BoxUI);
  }
  // A configuration with one money row of `bonus` that lasts `rows` picks.
  void ConfigureBonus(float bonus, int rows) {
    auto config = std::make_shared<UserRewardConfigDTO>();
    config->bonusGeneralLimit = 100;
    // The fixture and the configuration share this row, so a test sees the screen's changes to the
    // limits through `row` without looking the configuration up again.
    row = std::make_shared<RewardConfigDTO>();
    row->rewardLevel = 1;
    row->bonus = bonus;
    // Both limits start equal, so the daily and the lifetime count run out on the same pick.
    row->dayLimit = rows;
    row->lifeLimit = rows;
    config->configList.push_back(row);
    // The scene lists 1, the same number as the row's rewardLevel above, which ties the row to the
    // box's scene.
    config->sceneList.push_back(RewardSceneDTO{BoxUICtrl::kBonusScene, {1}});
    PlayerDataManger::Instance().userRewardConfigDTO = config;
    PlayerDataManger::Instance().SaveRewardMap(*config);
  }
  // Reads the live row, so it falls as boxes take picks. Without a configured row it gives 0.
  int PicksLeft() const { return row ? row->dayLimit : 0; }
  // A missing image or sprite gives an empty name, so a comparison fails with a readable message
  // instead of a crash.
  static std::string SpriteName(const engine::Handle<engine::Image>& i) {
    return i && i->sprite() ? i->sprite()->name : "";
  }
  std::shared_ptr<RewardConfigDTO> row;
};

TEST_F(BoxUICtrlTest, AGoldBoxPaysAtOnceAndRevealsItsBarLineAndClaimAfterTwoSeconds) {
  PlayerDataManger::Instance().set_GoldNumber(50);
  BoxUICtrl* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, 2);
  EXPECT_FLOAT_EQ(box->needAddMoney, 0.f);
  // The amount is random, so it is derived from the balance: with 50 before and 180 after, 130 was
  // paid. The text checks below then expect exactly that figure.
  const int paid = PlayerDataManger::Instance().GoldNumber() - 50;
  EXPECT_GE(paid, 100);
  EXPECT_LE(paid, 200);
  const std::string label = ResManager::GetTolvarinStringById(TextKeys::TextId::GoldReward, nullptr, 1);
  // An empty label would let the next check pass on the bare number.
  EXPECT_FALSE(label.empty());
  EXPECT_EQ(box->rewardText->text(), label + std::to_string(paid));
  EXPECT_EQ(box->goldText->text(), std::to_string(50 + paid)) << "the bar shows the balance after the payment";
  EXPECT_EQ(SpriteName(box->rewardTypeImage), "yiduijinbi");
  EXPECT_FALSE(box->MoneyBg->activeSelf()) << "only eligible players see money";

  // 1950 ms is just short of the two seconds and the next 100 ms lead to 2050, so the reveal is
  // pinned between the two.
  FramesForMs(1950);
  EXPECT_FALSE(box->TopRoot->activeSelf());
  EXPECT_FALSE(box->ClaimBtn->activeSelf());
  EXPECT_FALSE(box->rewardText->gameObject()->activeSelf());
  FramesForMs(100);
  EXPECT_TRUE(box->TopRoot->activeSelf());
  EXPECT_TRUE(box->ClaimBtn->activeSelf());
  EXPECT_TRUE(box->rewardText->gameObject()->activeSelf());
}

TEST_F(BoxUICtrlTest, GoldBoxesPayEveryAmountFrom100To200AndNothingElse) {
  // The fixed seed makes the 3000 draws repeatable. They average about 30 for each of the 101
  // amounts, enough for the whole range to turn up.
  engine::Random::InitState(7);
  BoxUICtrl* box = OpenBox();
  ASSERT_NE(box, nullptr);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    // Read anew in each round, because opening the box and every earlier round have already added
    // gold.
    const int before = PlayerDataManger::Instance().GoldNumber();
    box->RewardTypeGet();
    seen.insert(PlayerDataManger::Instance().GoldNumber() - before);
  }
  // 101 different whole numbers with 100 as the smallest and 200 as the largest can only be the
  // full range, so these three checks together leave no gap and no stray amount.
  EXPECT_EQ(seen.size(), 101u);
  EXPECT_EQ(*seen.begin(), 100);
  EXPECT_EQ(*seen.rbegin(), 200);
}

TEST_F(BoxUICtrlTest, AnEligiblePlayerWithARowGetsExactlyTheBonusInMoneyAndNoGold) {
  PlayerDataManger::Instance().IsBuyUser = true;
  PlayerDataManger::Instance().set_GoldNumber(10);
  PlayerDataManger::Instance().set_MoneyNumber(1.25f);
  ConfigureBonus(0.5f, 1);
  BoxUICtrl* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, 1);
  EXPECT_FLOAT_EQ(box->needAddMoney, 0.5f);
  // 1.25 + 0.5 = 1.75. The gold stays at 10, so a money box pays in one currency only.
  EXPECT_FLOAT_EQ(PlayerDataManger::Instance().MoneyNumber(), 1.75f);
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 10);
  EXPECT_EQ(box->rewardText->text(), "$0.5");
  EXPECT_EQ(box->moneyText->text(), "$1.75");
  EXPECT_EQ(SpriteName(box->rewardTypeImage), "paypalcard");
  EXPECT_TRUE(box->MoneyBg->activeSelf());
  EXPECT_EQ(PicksLeft(), 0) << "the row is consumed";
  EXPECT_EQ(row->lifeLimit, 0);
  // The live row could be right while the stored copy is stale, so the saved text is parsed and
  // its limits are checked too.
  const std::string stored = PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey);
  auto saved = UserRewardConfigDTO::FromJson(stored);
  ASSERT_TRUE(saved.has_value()) << "the grant saves the configuration";
  ASSERT_EQ(saved->configList.size(), 1u);
  EXPECT_EQ(saved->configList[0]->dayLimit, 0);
  EXPECT_EQ(saved->configList[0]->lifeLimit, 0);
}

// The money and the row's spent pick land together: when the money cannot be saved, the row is
// not spent either, in the file or in the run.
TEST_F(BoxUICtrlTest, AMoneyBoxThatCannotBeSavedSpendsNoRow) {
  PlayerDataManger::Instance().IsBuyUser = true;
  PlayerDataManger::Instance().set_MoneyNumber(1.25f);
  // Two picks let a wrongly spent one show up as 1.
  ConfigureBonus(0.5f, 2);
  // Saves the configuration while writes still work, which gives a stored text to compare with.
  // Only the money key is refused afterwards, so an unchanged text shows that the row's write was
  // held back along with the money.
  LoadConigDataMrg::SaveConfig();
  const std::string stored = PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey);
  testsupport::RefuseWritesOf(KeyName::MoneyNumber);
  engine::LogCapture log;
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_TRUE(log.Contains("none of it was kept"));
  EXPECT_FLOAT_EQ(PlayerDataManger::Instance().MoneyNumber(), 1.25f);
  EXPECT_EQ(PicksLeft(), 2);
  EXPECT_EQ(row->lifeLimit, 2);
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey), stored);
  // Dropping the instance makes the next read come from a newly created one, not from values held
  // in memory.
  PlayerPrefsMgr::DestroyInstance();
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey), stored) << "the file agrees";
}

// The emptied star bar goes with the box's pay: a box whose pay cannot be saved leaves the bar
// full, so the next star opens the box again.
TEST_F(BoxUICtrlTest, AnEarnedBoxThatCannotBeSavedLeavesTheStarBarFull) {
  PlayerDataManger::Instance().IsBuyUser = false;
  PlayerDataManger::Instance().set_GoldNumber(10);
  // Refused only after the starting 10 gold has been set, so that balance is what must survive.
  testsupport::RefuseWritesOf(KeyName::GoldNumber);
  Preferences::SetInt(KeyName::prossStarNumber, 4);
  ASSERT_TRUE(WinLevel(7, 1));  // one star: the bar's fifth
  UntilStarsLanded();
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_BoxUI));
  EXPECT_EQ(Preferences::GetInt(KeyName::prossStarNumber), 5);
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 10);
}

TEST_F(BoxUICtrlTest, WithoutARowOrWithoutEligibilityTheBoxPaysGold) {
  struct Case {
    const char* name;
    bool eligible;
    int rows;
  };
  // The first case fails for want of picks, the second for want of eligibility. The second keeps
  // its one pick, so PicksLeft stays at 1.
  for (const Case c : {Case{"eligible, rows used up", true, 0}, Case{"not eligible", false, 1}}) {
    SCOPED_TRACE(c.name);
    PlayerDataManger::Instance().IsBuyUser = c.eligible;
    PlayerDataManger::Instance().set_MoneyNumber(2.f);
    ConfigureBonus(0.5f, c.rows);
    BoxUICtrl* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, 2);
    EXPECT_FLOAT_EQ(PlayerDataManger::Instance().MoneyNumber(), 2.f);
    EXPECT_EQ(PicksLeft(), c.rows) << "a player who cannot have money takes no row";
    // The pay is made on opening, so the next case needs a fresh box; two frames let the close go
    // through.
    UI()->CloseForm(UIFormName::Canvas_BoxUI);
    Frames(2);
  }
}

// The kind of box, the level won, the advertisement switch, and whether the claim waits for an
// advertisement.
struct ClaimCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  bool money;
  int wonLevel;
  bool useSdk;
  bool advertisement;
};

class BoxClaimTest : public BoxUICtrlTest, public ::testing::WithParamInterface<ClaimCase> {
 protected:
  void TearDown() override {
    // The switch is static and outlives the test, so a case that turned it off would otherwise
    // change the tests that follow.
    PlayerDataManger::useSuperSdk = true;
    BoxUICtrlTest::TearDown();
  }
};

TEST_P(BoxClaimTest, ClaimingLeadsToTheNextLevelAfterAnAdvertisementOnlyForLaterMoneyBoxes) {
  const ClaimCase c = GetParam();
  // The player is eligible in every case, so a gold box comes solely from the absent bonus row.
  PlayerDataManger::Instance().IsBuyUser = true;
  PlayerDataManger::useSuperSdk = c.useSdk;
  if (c.money) ConfigureBonus(0.3f, 5);
  // The host answers after 30 frames and grants no reward. The claim must still lead on, since the
  // box was paid when it opened.
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::AfterFrames(host::AdPolicy::Answer::NoReward, 30));
  BoxUICtrl* box = EarnBox(c.wonLevel);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, c.money ? 1 : 2);
  ASSERT_TRUE(TapPath(kClaim));
  Frames(1);
  const std::string next = std::to_string(c.wonLevel + 1);
  if (c.advertisement) {
    EXPECT_TRUE(IsOpen(UIFormName::Canvas_BoxUI)) << "the box waits for the advertisement";
    // Bounded at 60 frames, twice the host's delay, so a host that stays silent fails the next
    // assertion instead of hanging the test.
    for (int i = 0; i < 60 && AdEntrances().empty(); ++i) Frames(1);  // until the host answers
    ASSERT_EQ(AdEntrances(), std::vector<std::string>{"OpenBoxMoney_AD"});
    // The box is still open 250 ms after the answer was seen and gone at 350 ms, so the move to
    // the next level falls between the two.
    FramesForMs(250);
    EXPECT_TRUE(IsOpen(UIFormName::Canvas_BoxUI));
    EXPECT_TRUE(Remarks("show_gameplay").empty());
    FramesForMs(100);
  } else {
    // Without an advertisement the single frame after the tap is enough for all the checks below.
    EXPECT_TRUE(AdEntrances().empty());
  }
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_BoxUI));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI)) << "a box always leads on to the next level";
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_EQ(Remarks("show_gameplay"), std::vector<std::string>{next});
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), c.wonLevel + 1);
}

// The first case meets every condition for an advertisement. The others each miss one: the level
// is 4 instead of 5, the reward is gold, or the switch is off.
INSTANTIATE_TEST_SUITE_P(
    Claims, BoxClaimTest,
    ::testing::Values(ClaimCase{"MoneyFromLevel5", true, 5, true, true},
                      ClaimCase{"MoneyOnLevel4", true, 4, true, false},
                      ClaimCase{"GoldOnLevel7", false, 7, true, false},
                      ClaimCase{"MoneyWithoutHostAds", true, 7, false, false}),
    [](const ::testing::TestParamInfo<ClaimCase>& i) { return std::string(i.param.name); });

TEST_F(BoxUICtrlTest, WithoutTheHostsAnswerTheBoxStaysOpen) {
  PlayerDataManger::Instance().IsBuyUser = true;
  ConfigureBonus(0.3f, 1);
  // A delay of 100000 frames lies far beyond the 120 run below, so the claim stays pending
  // throughout.
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::AfterFrames(host::AdPolicy::Answer::NoFill, 100000));
  ASSERT_NE(EarnBox(6), nullptr);
  ASSERT_TRUE(TapPath(kClaim));
  Frames(120);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_BoxUI));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI));
  // Winning level 6 has already moved the player to 7; the claim only leads there, so the level is
  // no sign that it went through.
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 7);
}

}  // namespace

namespace {

TEST_F(BoxUICtrlTest, DrawnOpenWithItsRewardAndClaimButton) {
  // No bonus row is configured, so the box holds gold even for an eligible player.
  PlayerDataManger::Instance().IsBuyUser = true;
  engine::Random::InitState(11);  // the gold in the box is drawn at random: the same draw each run
  BoxUICtrl* box = EarnBox(3);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Shoot("box_screen.png"));
  EXPECT_TRUE(box->ClaimBtn->activeInHierarchy());
  auto* picture = dynamic_cast<engine::RectTransform*>(box->rewardTypeImage->transform());
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->sizeDelta().x, 0.f) << "the reward picture takes its own size";
}

}  // namespace
