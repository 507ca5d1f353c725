#include <gtest/gtest.h>

#include <string>

#include "game/rules/TrayRules.h"

using rules::TraySlot;

namespace {

// A tray written as text, one slot per letter: upper case landed, lower case still flying, '*'
// after a letter marks a clearing slot. "AAb" = A landed, A landed, B flying.
std::vector<TraySlot> Tray(const std::string& text) {
  std::vector<TraySlot> slots;
  for (char ch : text) {
    if (ch == '*') {
      slots.back().clearing = true;
      continue;
    }
    bool landed = ch >= 'A' && ch <= 'Z';
    int kind = (landed ? ch - 'A' : ch - 'a') + 1;
    slots.push_back({kind, landed, false});
  }
  return slots;
}

int Kind(char c) { return c - 'A' + 1; }

}  // namespace

TEST(TrayInsertion, AfterTheLastSlotOfTheKindElseAtTheEnd) {
  struct Case {
    const char* tray;
    char tapped;
    int index;
  };
  for (Case c : {Case{"", 'A', 0}, Case{"AB", 'A', 1}, Case{"AABC", 'B', 3}, Case{"ABC", 'D', 3},
                 Case{"aB", 'A', 1},     // a flying slot counts
                 Case{"A*A*A*B", 'A', 3}, // so do clearing ones
                 Case{"ABA", 'A', 3}})    // the last one of the kind wins
    EXPECT_EQ(rules::GetItemRootPos(Tray(c.tray), Kind(c.tapped)), c.index) << c.tray << " + " << c.tapped;
}

TEST(TrayLoss, SevenWithoutARunFourteenWithOne) {
  struct Case {
    const char* trayAfterTap;
    bool lost;
  };
  for (Case c : {Case{"AAABCDE", false},   // the seventh tile makes a run: the level goes on
                 Case{"ABCDEFG", true},    // seven without a run
                 Case{"ABCDEF", false},
                 Case{"AAaBCDE", false},   // a run counts its flying tile
                 Case{"A*A*A*BCDE", false},// a clearing run still stands
                 Case{"AAABBCCDDEEFG", false},
                 Case{"AAABBCCDDEEFGH", true},  // fourteen even with a run
                 Case{"ABABABA", true}})
    EXPECT_EQ(rules::IsLostAfterTap(Tray(c.trayAfterTap)), c.lost) << c.trayAfterTap;
}

TEST(TrayLoss, RunScanStopsAtTheFirstThreeOrGivesTheLastRun) {
  EXPECT_EQ(rules::FailChackEliminate(Tray("ABBBCCC")), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rules::FailChackEliminate(Tray("AABCC")), (std::vector<int>{3, 4}));
  EXPECT_TRUE(rules::FailChackEliminate(Tray("")).empty());
  EXPECT_EQ(rules::FailAllowance(Tray("AABCC")), 0);
  EXPECT_EQ(rules::FailAllowance(Tray("CCC")), 7);
  EXPECT_FALSE(rules::Fail(13, 7));
  EXPECT_TRUE(rules::Fail(7, 0));
}

TEST(TrayMatching, FirstLandedRunFromTheLeft) {
  struct Case {
    const char* tray;
    std::vector<int> run;  // empty: nothing clears
  };
  for (const Case& c : {Case{"AAABCDE", {0, 1, 2}},
                        Case{"AaA", {}},              // a flying tile between two landed ones
                        Case{"AB*AA", {0, 2, 3}},     // a clearing slot does not break the run
                        Case{"A*A*A*BBB", {3, 4, 5}}, // a clearing run is never cleared twice
                        Case{"AAABBB", {0, 1, 2}},    // one run per landing, the leftmost
                        Case{"ABA", {}}}) {
    auto run = rules::EliminateList(Tray(c.tray));
    if (run.size() < 3) run.clear();
    EXPECT_EQ(run, c.run) << c.tray;
  }
}

TEST(TrayMatching, TapsOfAQuickSequence) {
  // A, B, A tapped while the first A still flies: the second A goes next to the first.
  std::vector<TraySlot> tray;
  for (char c : std::string("ABA")) {
    int kind = Kind(c);
    tray.insert(tray.begin() + rules::GetItemRootPos(tray, kind), TraySlot{kind, false, false});
  }
  ASSERT_EQ(tray.size(), 3u);
  EXPECT_EQ(tray[0].itemID, Kind('A'));
  EXPECT_EQ(tray[1].itemID, Kind('A'));
  EXPECT_EQ(tray[2].itemID, Kind('B'));
}
