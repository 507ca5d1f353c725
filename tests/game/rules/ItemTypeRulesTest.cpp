/*
 * Checks how a board's positions are dealt their tile kinds. Kinds are chosen per triple, so each
 * kind can be cleared in threes; a spin triple and butterfly tiles then replace some of them by
 * level, and a shuffle spreads the result. The tests read the unshuffled list where order matters
 * and count kinds where it does not. Kind draws and the shuffle use separate generators, so a test
 * can script the first without touching the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/rules/ItemTypeRules.h"
#include "game/rules/ScriptedRandom.h"

using rules::kKindButterfly;
using rules::kKindSpin;

namespace {

// One layer of n positions on a row; the layout does not matter to the kinds.
rules::LevelConfig Board(int n, int layers = 1) {
  // Positions are dealt to the layers in turn, so 48 positions on 3 layers give 16 each.
  rules::LevelConfig c;
  c.RootP = {0, 0, 0};
  for (int k = 0; k < layers; ++k) c.levelPos.push_back({{0, 0, 0}, {}});
  for (int i = 0; i < n; ++i)
    c.levelPos[static_cast<size_t>(i % layers)].ItemsP.push_back({static_cast<float>(i * 100), 0});
  return c;
}

// The default spinUsedOn of 0 matches none of the levels dealt here, so a spin triple appears
// unless a test names the current level. The input holds a pointer to the config, which must live
// through the call.
rules::ItemTypeResult Deal(const rules::LevelConfig& c, int level, rules::IRandom& random, int spinUsedOn = 0,
                           uint32_t shuffleSeed = 5) {
  rules::ItemTypeInput in;
  in.config = &c;
  in.level = level;
  in.luckySpinHadUse = spinUsedOn;
  rules::SeededRandom shuffle(shuffleSeed);
  return rules::GetItemType(in, random, shuffle);
}

std::map<int, int> Counts(const std::vector<int>& v) {
  std::map<int, int> m;
  for (int k : v) ++m[k];
  return m;
}

}  // namespace

TEST(KindCount, FollowsTheBoardSize) {
  struct Case {
    int n, kinds;
  };
  // The cases fit n / 10 in whole numbers, held between 5 and 20: 59 gives 5, 60 gives 6, and 300
  // would give 30 but stops at 20.
  for (Case c : {Case{3, 5}, Case{48, 5}, Case{49, 5}, Case{50, 5}, Case{59, 5}, Case{60, 6}, Case{120, 12},
                 Case{209, 20}, Case{210, 20}, Case{300, 20}})
    EXPECT_EQ(rules::KindCountFor(c.n), c.kinds) << c.n << " positions";
}

TEST(FilterData, DrawsDistinctNumbersAndReusesItsList) {
  rules::FilterData filter;
  rules::SeededRandom random(3);
  const auto& all = filter.GetDataList(20, 20, random);
  // The numbers are copied before the next call, because GetDataList returns a reference to one
  // reused list and the second draw overwrites what all refers to.
  std::vector<int> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
  const auto& five = filter.GetDataList(5, 20, random);
  EXPECT_EQ(&five, &all);
  EXPECT_EQ(five.size(), 5u);
  EXPECT_EQ(Counts(five).size(), 5u);
}

TEST(GetItemType, FortyEightPositionsOnLevelThree) {
  auto config = Board(48, 3);
  rules::SeededRandom random(11);
  auto r = Deal(config, 3, random);
  // 48 / 10 is 4, raised to the minimum of 5 kinds; 48 / 3 makes 16 triples, so 11 are left after
  // each drawn kind has had its own.
  ASSERT_EQ(r.kindCount, 5);
  ASSERT_EQ(r.ItemType.size(), 16u);
  // The first five triples take the five drawn kinds in draw order, the first one turned spin tile.
  EXPECT_EQ(r.ItemType[0], kKindSpin);
  for (size_t t = 1; t < 5; ++t) EXPECT_EQ(r.ItemType[t], r.drawnKinds[t]);
  for (size_t t = 5; t < 16; ++t)
    EXPECT_NE(std::find(r.drawnKinds.begin(), r.drawnKinds.end(), r.ItemType[t]), r.drawnKinds.end());
  EXPECT_TRUE(r.TaskTypeId.empty());
  EXPECT_EQ(Counts(r.kinds), Counts(r.unshuffled)) << "the shuffle keeps every tile";
  // Both the spin swap and the shuffle must leave whole triples, or some tiles could never be
  // matched.
  for (auto [kind, count] : Counts(r.kinds)) {
    EXPECT_EQ(count % 3, 0) << "kind " << kind;
    EXPECT_NE(kind, kKindButterfly);
  }
  // The build order is each layer sorted, layer after layer.
  ASSERT_EQ(r.LayersPos.size(), 3u);
  EXPECT_EQ(r.LayersPos[0].size() + r.LayersPos[1].size() + r.LayersPos[2].size(), 48u);
}

TEST(GetItemType, NoSpinTileOnTheLevelWhereTheSpinWasUsed) {
  auto config = Board(30);
  rules::SeededRandom c(1);
  auto used = Deal(config, 4, c, /*spinUsedOn=*/4);
  EXPECT_EQ(std::count(used.kinds.begin(), used.kinds.end(), kKindSpin), 0);
  // Both deals start from seed 1, so the level on which the spin was used is the only difference
  // between them.
  rules::SeededRandom d(1);
  auto fresh = Deal(config, 4, d, 3);
  EXPECT_EQ(std::count(fresh.kinds.begin(), fresh.kinds.end(), kKindSpin), 3);
}

TEST(GetItemType, ButterfliesOnSmallTaskLevels) {
  // Level 6 with 9 positions: the kinds of triples 1 and 2 are the task kinds, and only the
  // three tiles of triple 1 become butterflies.
  rules::SeededRandom random(8);
  auto nine = Deal(Board(9), 6, random);
  ASSERT_EQ(nine.taskKinds.size(), 2u);
  EXPECT_EQ(nine.taskKinds[0], nine.ItemType[1]);
  EXPECT_EQ(nine.taskKinds[1], nine.ItemType[2]);
  EXPECT_EQ(nine.unshuffled, (std::vector<int>{kKindSpin, kKindSpin, kKindSpin, kKindButterfly, kKindButterfly,
                                               kKindButterfly, nine.ItemType[2], nine.ItemType[2], nine.ItemType[2]}));
  EXPECT_EQ(nine.TaskTypeId, std::vector<int>{kKindButterfly});

  rules::SeededRandom random6(8);
  auto six = Deal(Board(6), 6, random6);
  // With two triples, the spin takes the first and the single task triple becomes butterflies:
  // int(0.75 * 1) is 0, raised to 1.
  EXPECT_EQ(six.unshuffled, (std::vector<int>{kKindSpin, kKindSpin, kKindSpin, kKindButterfly, kKindButterfly, kKindButterfly}));

  for (int n : {3, 6, 9, 48, 120}) {
    rules::SeededRandom r5(8);
    auto level5 = Deal(Board(n), 5, r5);
    EXPECT_TRUE(level5.TaskTypeId.empty()) << n;
    EXPECT_EQ(std::count(level5.kinds.begin(), level5.kinds.end(), kKindButterfly), 0) << n;
  }
  // The only triple is the spin one, so nothing is left to carry a task.
  rules::SeededRandom r3(8);
  EXPECT_TRUE(Deal(Board(3), 9, r3).TaskTypeId.empty()) << "one triple sets no task";
}

TEST(GetItemType, ButterflyShareOfTheTaskTriples) {
  // Drawn kinds 1..5 for triples 0..4; every extra triple is kind 2; two task kinds (2 and 3).
  // Task triples T = 2 + extra; butterflies = 3 * max(1, int(0.75 * T)).
  struct Case {
    int extraTriples, butterflies;
  };
  // For 4 extra triples T is 6, and int(0.75 * 6) = 4 triples, or 12 tiles. For none T is 2, and
  // int(1.5) = 1 triple, or 3 tiles.
  for (Case c : {Case{0, 3}, Case{1, 6}, Case{2, 9}, Case{4, 12}}) {
    // The script must follow the order in which the deal asks: five kind draws, one pick per extra
    // triple, then the number of task kinds. A pick of 1 is an index into the drawn kinds, hence
    // kind 2. A missing or additional value would shift every later answer.
    std::vector<int> script = {0, 0, 0, 0, 0};
    for (int i = 0; i < c.extraTriples; ++i) script.push_back(1);
    script.push_back(2);  // two task kinds
    testsupport::ScriptedRandom random(script);
    auto r = Deal(Board(3 * (5 + c.extraTriples)), 7, random);
    ASSERT_EQ(r.taskKinds, (std::vector<int>{2, 3})) << c.extraTriples;
    EXPECT_EQ(std::count(r.kinds.begin(), r.kinds.end(), kKindButterfly), c.butterflies) << c.extraTriples;
    // The butterflies take the task tiles of the first task kind first, in board order.
    int firstKindLeft = 3 * (1 + c.extraTriples) - std::min(c.butterflies, 3 * (1 + c.extraTriples));
    // Only the case with 4 extra triples leaves any: kind 2 has 5 triples, 15 tiles, and 12
    // butterflies leave 3.
    EXPECT_EQ(std::count(r.unshuffled.begin(), r.unshuffled.end(), 2), firstKindLeft) << c.extraTriples;
  }
}

TEST(Shuffle, KeepsTheTilesAndReplaysFromItsSeed) {
  rules::Item<int> item({1, 1, 1, 2, 2, 2, 3, 3, 3});
  rules::SeededRandom a(42), b(42);
  auto x = item.GetDisruptedItems(a), y = item.GetDisruptedItems(b);
  EXPECT_EQ(x, y);
  // GetItems still gives the starting order, so this compares the shuffled copy with its source.
  EXPECT_EQ(Counts(x), Counts(item.GetItems()));
  rules::SeededRandom c(42);
  EXPECT_EQ(rules::Item<int>({7}).GetDisruptedItems(c), std::vector<int>{7});
  EXPECT_TRUE(rules::Item<int>({}).GetDisruptedItems(c).empty());
}

TEST(LayerItemPosSort, RowsTopDownThenLeftToRight) {
  // The last entry has a third number, which plays no part in the order or in the comparison
  // below.
  auto sorted = rules::LayerItemPosSort({{0, 10}, {5, 10}, {-5, 20}, {0, 10, 99}});
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0], (engine::Vector2{-5, 20}));
  EXPECT_EQ(sorted[1], (engine::Vector2{0, 10}));
  EXPECT_EQ(sorted[2], (engine::Vector2{0, 10})) << "equal positions are both kept";
  EXPECT_EQ(sorted[3], (engine::Vector2{5, 10}));
}

TEST(TaskCounterTarget, WholeTriples) {
  // The target is rounded down to a multiple of 3 but never under 3, so 4 tiles give 3 and a
  // single tile also gives 3.
  EXPECT_EQ(rules::TaskCounterTarget(1), 3);
  EXPECT_EQ(rules::TaskCounterTarget(4), 3);
  EXPECT_EQ(rules::TaskCounterTarget(9), 9);
}
