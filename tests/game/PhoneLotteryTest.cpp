/*
 * Drives the phone-fragment wheel from the choice of a row to the reported result. The row for the
 * next draw gives fragment counts, the counts give a grade, and the grade gives the place where
 * the light must stop. GetReward takes the chance and stores the reward before the light moves;
 * the result callback waits until RunLight has stepped the light to its end. The chosen row, the
 * random bag and the saved counts live outside the wheel, so a case has to set what it needs
 * before it spins.
 */
#include "rewards/phone/PhoneLottery.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "assetsystem/ResManager.h"
#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PlayerPrefsMgr.h"
#include "game/ProbabilityValue.h"
#include "rewards/LoadConigDataMrg.h"
#include "engine/ui/Text.h"
#include "game/RewardFixture.h"
#include "support/RefusedWrite.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

namespace {

// Scripted draws 109 (1 phone), 110 (2 gift) and 111 (nothing listed: the late draw decides);
// the late gift row pays 1 gift fragment.
constexpr const char* kWheel = R"({"phoneFragmentGeneralLimit": 101, "giftFragmentGeneralLimit": 101, "configList": [
    {"rewardLevel": 309, "stage": 109, "phoneFragment": 1, "dayLimit": 1, "lifeLimit": 1},
    {"rewardLevel": 310, "stage": 110, "giftFragment": 2, "dayLimit": 1, "lifeLimit": 1},
    {"rewardLevel": 311, "stage": 111, "phoneFragment": 10, "dayLimit": 1, "lifeLimit": 1},
    {"rewardLevel": 401, "giftFragment": 1, "dayLimit": 5, "lifeLimit": 5}],
  "sceneList": [{"forScene": "lottery_wheel_70_less_1", "rewardLevelList": [309, 310, 311]},
                {"forScene": "lottery_wheel_70_greater_1", "rewardLevelList": [401]}]})";

class PhoneLotteryTest : public rewardtest::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    // PhoneModuieData is a singleton that outlives a test, so a bag or row left by an earlier one
    // could decide the next draw here.
    PhoneModuieData::Instance().PhoneRandom.reset();
    PhoneModuieData::Instance().PhoneRewardConfigDTO = nullptr;
    page_ = engine::GameObject::Create("PhonePage", true);
    items_ = engine::GameObject::Create("RewardItems", true);
    items_->transform()->SetParent(page_->transform(), false);
    // A child without the place component is passed over, as the page's decorations are.
    engine::GameObject::Create("Frame", true)->transform()->SetParent(items_->transform(), false);
    // Each place gets the item component, the zhong child whose active state marks it as lit, and
    // a Text child for its label.
    for (int i = 0; i < PhoneLottery::kPlaces; ++i) {
      engine::GameObject* place = engine::GameObject::Create("Item" + std::to_string(i), true);
      place->transform()->SetParent(items_->transform(), false);
      place->AddComponent<PhoneLotteryItem>();
      engine::GameObject::Create("zhong", true)->transform()->SetParent(place->transform(), false);
      engine::GameObject* text = engine::GameObject::Create("Text", true);
      text->transform()->SetParent(place->transform(), false);
      text->AddComponent<engine::Text>();
    }
  }
  void TearDown() override {
    PhoneModuieData::Instance().PhoneRandom.reset();
    PhoneModuieData::Instance().PhoneRewardConfigDTO = nullptr;
    RewardTest::TearDown();
  }
  // The callbacks capture this fixture, so a wheel must not outlive the test. Wheels made in one
  // test share the counters, so a total can include the spins of an earlier wheel.
  std::unique_ptr<PhoneLottery> MakeWheel() {
    PhoneLottery::Page page;
    page.gameObject = page_;
    page.RewardItems = items_;
    page.ShowInvoke = [this] { ++started; };
    page.CloseInvoke = [this] { ++closed; };
    page.OpenResult = [this](int kind, int count) { results.emplace_back(kind, count); };
    return std::make_unique<PhoneLottery>(page);
  }
  // Runs the light to its end; the places lit, in order.
  static std::vector<int> RunLight(PhoneLottery& wheel) {
    std::vector<int> lit;
    // ShowChangeGoinvoke returns true when the run is over, and that last call adds no place to
    // the list: 19 lights take 20 calls. The bound of 100 ends the loop if the wheel never reports
    // its end.
    for (int step = 0; step < 100 && !wheel.ShowChangeGoinvoke(); ++step) {
      for (const auto& item : wheel.PhoneLotteryItemList)
        if (item->zhong->activeSelf()) lit.push_back(item->index);
    }
    return lit;
  }
  // Takes the number of finished draws, so the next spin is draw n + 1: 108 makes draw 109 come
  // next.
  static void SetDrawsDone(int n) { Preferences::SetInt(KeyNameSaverData::Had_lottery_All, n); }

  engine::GameObject* page_ = nullptr;
  engine::GameObject* items_ = nullptr;
  int started = 0, closed = 0;
  std::vector<std::pair<int, int>> results;
};

// Phone fragments win over gift fragments: 2 and 4 together give kind 1, count 2, grade 1. A count
// without a grade of its own, such as 3 phones, gives grade 0 but keeps its kind and count. Grades
// 1 to 6 stop on the place one below their number, while 0 and 8 both go to place 7.
TEST_F(PhoneLotteryTest, GradesKindsAndPlacesFollowTheFragmentCounts) {
  const struct {
    int phone, gift, grade, kind, count, place;
  } cases[] = {
      {1, 0, 3, 1, 1, 2},  {2, 0, 1, 1, 2, 0},  {10, 0, 5, 1, 10, 4}, {3, 0, 0, 1, 3, 7},
      {0, 1, 6, 2, 1, 5},  {0, 2, 4, 2, 2, 3},  {0, 3, 0, 2, 3, 7},   {0, 4, 2, 2, 4, 1},
      {0, 5, 0, 2, 5, 7},  {2, 4, 1, 1, 2, 0},  {0, 0, 8, 0, 0, 7},
  };
  auto wheel = MakeWheel();
  for (const auto& c : cases) {
    SCOPED_TRACE("phone " + std::to_string(c.phone) + ", gift " + std::to_string(c.gift));
    auto row = std::make_shared<RewardConfigDTO>();
    row->phoneFragment = c.phone;
    row->giftFragment = c.gift;
    PhoneModuieData::Instance().PhoneRewardConfigDTO = row;
    EXPECT_EQ(wheel->ReturnDangwei(), c.grade);
    EXPECT_EQ(wheel->RewardType, c.kind);
    EXPECT_EQ(wheel->GitNumber, c.count);
    EXPECT_EQ(PhoneLottery::PlaceOf(c.grade), c.place);
  }
  // RowForDraw can return null, so grading has to accept a missing row as well as a row with zero
  // counts.
  PhoneModuieData::Instance().PhoneRewardConfigDTO = nullptr;
  EXPECT_EQ(wheel->ReturnDangwei(), PhoneLottery::kNothing) << "no row at all";
}

TEST_F(PhoneLotteryTest, TheLightStopsOnTheGradesPlaceAfterAFirstAndALaterSpin) {
  Install(kWheel);
  PhoneModuieData::Instance().set_AllLotteryNumber(2);
  SetDrawsDone(108);
  auto wheel = MakeWheel();
  ASSERT_EQ(wheel->PhoneLotteryItemList.size(), 8u);
  EXPECT_EQ(wheel->PhoneLotteryItemList[7]->mytext->text(), ResManager::GetTextById("phone_spin_nobody"));

  // Draw 109, 1 phone fragment: grade 3, positions 1..19, ending on place 2.
  ASSERT_TRUE(wheel->GetReward());
  EXPECT_EQ(wheel->NowDangwei, 3);
  // With eight places, position p lights place (p - 1) mod 8. Position 1 is place 0, and position
  // 19 is 18 mod 8 = 2, the place of grade 3.
  EXPECT_EQ(wheel->zongvalue, 19);
  EXPECT_EQ(started, 1);
  auto lit = RunLight(*wheel);
  EXPECT_EQ(lit.size(), 19u);
  EXPECT_EQ(lit.front(), 0);
  EXPECT_EQ(lit.back(), 2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 1}})) << "one step after the last light";

  // Draw 110, 2 gift fragments: grade 4, 4 + 20 + 23 - 3 = 44, positions 20..44, ending on place 3.
  ASSERT_TRUE(wheel->GetReward());
  // The second spin goes on from position 19 instead of starting over, so it needs 25 lights to
  // reach 44, and 43 mod 8 = 3 is the place of grade 4.
  EXPECT_EQ(wheel->zongvalue, 44);
  lit = RunLight(*wheel);
  EXPECT_EQ(lit.size(), 25u);
  EXPECT_EQ(lit.back(), 3);
  EXPECT_EQ(results.back(), std::make_pair(2, 2));
}

// Draw 110 is the last scripted one; from 111 on the one-in-ten draw decides, whatever rows the
// scripted scene may hold for later stages.
TEST_F(PhoneLotteryTest, Draw110IsScriptedAndDraw111IsTheOneInTenDraw) {
  const struct {
    const char* name;
    int drawsDone;
    int ticket;  // the only ticket left in the late draw's bag
    int phone, gift, grade;
  } cases[] = {
      {"draw 110 takes its stage's row", 109, 0, 0, 2, 4},
      {"draw 111 on the winning tenth takes the late gift row", 110, 7, 0, 1, 6},
      {"draw 111 on the other nine tenths wins nothing", 110, 50, 0, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(kWheel);
    PhoneModuieData::Instance().PhoneRandom = std::make_unique<ProbabilityValue>(std::vector<int>{10, 90});
    // Cutting the bag down to one ticket takes chance out of the draw: 7 falls in the winning
    // tenth and 50 in the other ninety.
    PhoneModuieData::Instance().PhoneRandom->ProbabilityType = {{c.ticket}};
    SetDrawsDone(c.drawsDone);
    // RowForDraw takes the number of the draw about to happen, one more than the finished draws.
    // The checks below count a null row as zero of both kinds.
    auto row = PhoneLottery::RowForDraw(c.drawsDone + 1);
    EXPECT_EQ(row ? row->phoneFragment : 0, c.phone);
    EXPECT_EQ(row ? row->giftFragment : 0, c.gift);
    PhoneModuieData::Instance().PhoneRewardConfigDTO = row;
    EXPECT_EQ(MakeWheel()->ReturnDangwei(), c.grade);
  }
}

// By the time GetReward returns, the chance, the draw count, the fragments and the spent row are
// all stored, so the reward does not depend on the light finishing.
TEST_F(PhoneLotteryTest, ASpinTakesItsChanceAndSavesItsRewardBeforeTheLightMoves) {
  const struct {
    const char* name;
    int drawsDone;
    int phoneAfter, giftAfter;
    bool configSaved;
  } cases[] = {
      {"a prize", 108, 5 + 1, 7, true},
      {"an empty draw: only the draw count and the chance", 110, 5, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = Install(kWheel);
    PhoneModuieData::Instance().PhoneRandom = std::make_unique<ProbabilityValue>(std::vector<int>{10, 90});
    // Ticket 50 loses, so draw 111 pays nothing although the row for stage 111 lists 10 phone
    // fragments.
    PhoneModuieData::Instance().PhoneRandom->ProbabilityType = {{50}};
    PhoneModuieData& data = PhoneModuieData::Instance();
    data.set_AllLotteryNumber(3);
    data.set_AllphoneFragment(5);
    data.set_AllgiftFragment(7);
    SetDrawsDone(c.drawsDone);
    const std::string entry = PlayerPrefsMgr::Instance().GetHash(LoadConigDataMrg::kConfigKey);
    // Removing the stored configuration first means that finding the entry afterwards proves this
    // spin wrote it.
    Preferences::DeleteKey(entry);

    auto wheel = MakeWheel();
    ASSERT_TRUE(wheel->GetReward());
    EXPECT_EQ(data.AllLotteryNumber(), 2);
    EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), c.drawsDone + 1);
    EXPECT_EQ(data.AllphoneFragment(), c.phoneAfter);
    EXPECT_EQ(data.AllgiftFragment(), c.giftAfter);
    // An empty draw spends no row limit, so it has no configuration change to save.
    EXPECT_EQ(Preferences::HasKey(entry), c.configSaved);
    if (c.configSaved) {
      auto saved = UserRewardConfigDTO::FromJson(Stored());
      ASSERT_TRUE(saved.has_value());
      EXPECT_EQ(saved->configList[0]->dayLimit, 0);
      EXPECT_EQ(saved->configList[0]->lifeLimit, 0);
    }
    EXPECT_TRUE(results.empty()) << "the result waits for the light";
    RunLight(*wheel);
    EXPECT_EQ(results.size(), 1u);
    // The list belongs to the fixture, so the next case would otherwise start with this result in
    // it.
    results.clear();
  }

  // Without a chance the spin does not start and nothing changes.
  PhoneModuieData::Instance().set_AllLotteryNumber(0);
  SetDrawsDone(3);
  auto wheel = MakeWheel();
  EXPECT_FALSE(wheel->GetReward());
  EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), 3);
  // The two spins of the loop make up this count; the refused one adds nothing.
  EXPECT_EQ(started, 2);
}

// A spin is all or nothing: when one write fails, the chance, the fragment counts, the draw count
// and the row's limits must all read as they did before.
TEST_F(PhoneLotteryTest, ASpinThatCannotBeSavedTakesNothingAndGivesNothing) {
  auto config = Install(kWheel);
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllLotteryNumber(2);
  data.set_AllphoneFragment(5);
  data.set_AllgiftFragment(7);
  SetDrawsDone(108);  // the next draw pays one phone fragment and spends its row
  const std::string entry = PlayerPrefsMgr::Instance().GetHash(LoadConigDataMrg::kConfigKey);
  LoadConigDataMrg::SaveConfig();
  const std::string storedBefore = Preferences::GetString(entry);
  const std::string cachedBefore = PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey);
  // Only the write of the draw count is refused, so a spin that has already changed other values
  // must undo them.
  testsupport::RefuseWritesOf(KeyNameSaverData::Had_lottery_All);

  auto wheel = MakeWheel();
  engine::LogCapture log;
  EXPECT_FALSE(wheel->GetReward());
  EXPECT_TRUE(log.Contains("none of it was kept"));
  EXPECT_EQ(started, 0) << "the light does not move";
  EXPECT_EQ(wheel->numberadd, 0) << "nor does it count a step";
  EXPECT_EQ(data.AllLotteryNumber(), 2);
  EXPECT_EQ(data.AllphoneFragment(), 5);
  EXPECT_EQ(data.AllgiftFragment(), 7);
  EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), 108);
  EXPECT_EQ(Preferences::GetString(entry), storedBefore);
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey), cachedBefore)
      << "the encrypted store's cache went back with the file";
  EXPECT_EQ(config->configList[0]->dayLimit, 1) << "the row is still there for the next spin";
  EXPECT_EQ(config->configList[0]->lifeLimit, 1);
  // What the run reads is what a new run would read.
  Preferences::UseFolder(std::filesystem::path(Preferences::Store().path()).parent_path().string());
  EXPECT_EQ(data.AllLotteryNumber(), 2);
  EXPECT_EQ(data.AllphoneFragment(), 5);
}

TEST_F(PhoneLotteryTest, SavedCountsAtTheEndsOfIntNeitherWrapNorGoNegative) {
  Install(kWheel);
  PhoneModuieData& data = PhoneModuieData::Instance();
  PhoneModuieData::Instance().PhoneRandom = std::make_unique<ProbabilityValue>(std::vector<int>{10, 90});
  PhoneModuieData::Instance().PhoneRandom->ProbabilityType = {{50}};

  // An edited file with a negative chance count: no spin, and the next chance makes one.
  Preferences::SetInt(KeyNameSaverData::LotteryNumber, -5);
  // The -5 went straight into the store, past set_AllLotteryNumber, so the getter itself has to
  // treat a negative count as zero.
  EXPECT_EQ(data.AllLotteryNumber(), 0);
  EXPECT_FALSE(MakeWheel()->GetReward());
  EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), 0) << "no draw without a chance";

  // Counts already at INT_MAX stay there.
  data.set_AllLotteryNumber(INT_MAX);
  data.set_AllgiftFragment(INT_MAX);
  // Adding one to INT_MAX would overflow a signed int, which is undefined in C++, so the spin must
  // hold the count there.
  SetDrawsDone(INT_MAX);
  ASSERT_TRUE(MakeWheel()->GetReward());
  EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), INT_MAX);
  EXPECT_EQ(data.AllgiftFragment(), INT_MAX) << "the late gift row pays on top of a full count";
  // The chance is still spent, since counting down from INT_MAX cannot overflow.
  EXPECT_EQ(data.AllLotteryNumber(), INT_MAX - 1);
}

}  // namespace
