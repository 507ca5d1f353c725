/*
 * Checks level files from text to board: parsing must return either a usable config or an error
 * that points at the bad part, and the layout check then lists breaches of the authoring rules.
 * Small texts written in place cover single faults, after which the shipped files and their report
 * are read from the source tree. Parsing also takes the level number, because from level 6 a board
 * needs at least 6 positions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/resources/ResourceStore.h"
#include "game/rules/BoardLayout.h"
#include "game/rules/LevelConfig.h"

namespace {

// The second layer carries surplus numbers, a fourth in RootItemP and a third in one position,
// which the reader must accept. Its offset of (46, 50) puts its tiles over the first layer, as the
// layout rules ask.
const char* kGood = R"(
  {"RootP":[0,48,0],"levelPos":[
    {"RootItemP":[0,0,0],"ItemsP":[[0,0],[92,0],[-92,0]]},
    {"RootItemP":[46,50,0,7],"ItemsP":[[0,0,5],[-92,0],[92,-100]]}]}
)";

}  // namespace

// Six positions are exactly the minimum for level 6, so this also covers the lower limit.
TEST(LevelFile, ReadsAGoodFile) {
  auto r = rules::ParseLevelConfig(kGood, 6);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.config->RootP, (std::vector<float>{0, 48, 0}));
  ASSERT_EQ(r.config->levelPos.size(), 2u);
  EXPECT_EQ(r.config->levelPos[1].RootItemP[0], 46);
  EXPECT_EQ(r.config->PositionCount(), 6);

  // What the level tool writes reads back the same.
  auto again = rules::ParseLevelConfig(rules::WriteLevelConfig(*r.config), 6);
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.config->levelPos[1].ItemsP, r.config->levelPos[1].ItemsP);
}

TEST(LevelFile, ReportsMalformedFilesInsteadOfBuilding) {
  struct Case {
    const char* text;
    int level;
    const char* mentions;
  };
  for (const Case& c : {
           Case{"", 1, ""},
           Case{"{\"RootP\":[0,0,0],", 1, ""},
           Case{"[1,2,3]", 1, "not a JSON object"},
           Case{R"({"RootP":"here","levelPos":[]})", 1, "RootP"},
           Case{R"({"RootP":[0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1,0],[2,0]]}]})", 1, "RootP"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0],"ItemsP":[[0,0],[1,0],[2,0]]}]})", 1, "RootItemP"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1],[2,0]]}]})", 1, "ItemsP[1]"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1,0]]}]})", 1, "multiple of 3"},
           Case{R"({"RootP":[0,0,0],"levelPos":[]})", 1, "multiple of 3"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1,0],[2,0]]}]})", 6, "at least 6"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[["a","b"],[1,0],[2,0]]}]})", 1, "ItemsP"},
           Case{R"({"RootP":[0,0,0],"levelPos":{"RootItemP":[0,0,0]}})", 1, "levelPos"},
           // A tile nobody can reach on the screen: the level could never be won.
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[90000,0],[2,0]]}]})", 1,
                "levelPos[0].ItemsP[1] lies off the board at (90000, 0)"},
           Case{R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,700,0],"ItemsP":[[0,0],[1,0],[2,0]]}]})", 1,
                "ItemsP[0] lies off the board at (0, 700)"},
           Case{R"({"RootP":[400,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1,0],[-2,0]]}]})", 1,
                "ItemsP[2] lies off the board at (398, 0)"},
       }) {
    // An off-board error gives the final place, the sum of RootP, RootItemP and the position: in
    // the last case 400 + 0 - 2 = 398. The index names the entry within its layer, counted from 0,
    // so an author can find it in the file.
    auto r = rules::ParseLevelConfig(c.text, c.level);
    EXPECT_FALSE(r) << c.text;
    EXPECT_FALSE(r.error.empty()) << c.text;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " -> " << r.error;
  }
  // The same three positions are fine before the task levels start.
  EXPECT_TRUE(rules::ParseLevelConfig(R"({"RootP":[0,0,0],"levelPos":[{"RootItemP":[0,0,0],"ItemsP":[[0,0],[1,0],[2,0]]}]})", 5));
}

// Each variant starts from a fresh copy of the good config and breaks one rule, so a single
// expected problem cannot come from an earlier edit.
TEST(LevelFile, LayoutRules) {
  auto good = rules::ParseLevelConfig(kGood, 6);
  ASSERT_TRUE(good);
  EXPECT_TRUE(rules::CheckLevelLayout(*good.config).empty());

  auto crowded = *good.config;
  // Neighbours in the good layout stand 92 apart; at 50 they share part of their area.
  crowded.levelPos[0].ItemsP[1] = {50, 0};  // half over its neighbour in the same layer
  auto problems = rules::CheckLevelLayout(crowded);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("overlaps"), std::string::npos) << problems[0];

  auto outside = *good.config;
  outside.levelPos[0].ItemsP[2] = {-330, 0};
  problems = rules::CheckLevelLayout(outside);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("board area"), std::string::npos);

  auto floating = *good.config;
  // The upper tiles now stand at heights 200 and 300 while the lower row is at 0. Three tiles
  // cover nothing, yet one problem is expected, so the layer is reported once.
  floating.levelPos[1].RootItemP = {0, 300, 0};  // the upper layer covers nothing
  problems = rules::CheckLevelLayout(floating);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("covers no tile"), std::string::npos);
}

TEST(LevelFile, LevelsPastTheLastFileCycleOverTheLastBlock) {
  struct Case {
    int level, last, file;
  };
  // Past file 200 the last 20 files repeat: 201 opens 181, 220 opens 200, 221 is back at 181. With
  // only 5 files the whole set repeats, so 6 opens 1. With none, the level number comes back
  // unchanged.
  for (Case c : {Case{1, 200, 1}, Case{200, 200, 200}, Case{201, 200, 181}, Case{220, 200, 200}, Case{221, 200, 181},
                 Case{1000, 200, 181 + (1000 - 201) % 20}, Case{7, 5, 2}, Case{6, 5, 1}, Case{4, 0, 4}})
    EXPECT_EQ(rules::LevelFileNumber(c.level, c.last), c.file) << c.level << " past " << c.last;
  EXPECT_EQ(rules::LevelFilePath(12), "Data/12");

  // The search takes a test for existence instead of a folder, and gives 0 when not even the first
  // file is there.
  EXPECT_EQ(rules::FindLastLevelFile([](int n) { return n >= 1 && n <= 200; }), 200);
  EXPECT_EQ(rules::FindLastLevelFile([](int n) { return n == 1; }), 1);
  EXPECT_EQ(rules::FindLastLevelFile([](int) { return false; }), 0);
}

// Every shipped level file is found by the resource store under "Data/<n>", reads, and keeps
// the authoring rules; the committed report meets the curve.
TEST(ShippedLevels, EveryFileKeepsTheRules) {
  engine::ResourceStore store({std::string(TM_SOURCE_DIR) + "/resources"});
  // The loop below runs up to the number found here, so a gap in the numbering could hide later
  // files; the minimum of 200 catches that for the first 200.
  int last = rules::FindLastLevelFile([&](int n) { return store.Exists(rules::LevelFilePath(n), {""}); });
  ASSERT_GE(last, 200);
  for (int level = 1; level <= last; ++level) {
    auto text = store.LoadText(rules::LevelFilePath(level));
    ASSERT_TRUE(text) << level;
    auto r = rules::ParseLevelConfig(text->text, level);
    ASSERT_TRUE(r) << "level " << level << ": " << r.error;
    // Layout problems are added without stopping, so one run lists them for all levels, whereas a
    // file that fails to load or parse ends the test at once.
    for (const auto& p : rules::CheckLevelLayout(*r.config)) ADD_FAILURE() << "level " << level << ": " << p;
  }
}

TEST(ShippedLevels, ReportMeetsTheCurve) {
  std::ifstream f(std::string(TM_SOURCE_DIR) + "/resources/Data/levels-report.md");
  ASSERT_TRUE(f) << "resources/Data/levels-report.md";
  // Groups 1, 2 and 4 are used: the level, the count checked against 6, and the second percentage.
  // Headings and other text do not match and are skipped.
  std::regex row(R"(^\| (\d+) \| (\d+) \| (\d+) \| \d+ \| [\d.]+ % \| ([\d.]+) % \|)");
  std::string line;
  int rows = 0;
  while (std::getline(f, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    ++rows;
    int level = std::stoi(m[1]);
    double rate = std::stod(m[4]);
    // The first five levels must reach 95 percent, later ones 20.
    EXPECT_GE(rate, level <= 5 ? 95.0 : 20.0) << "level " << level;
    if (level >= 6) {
      EXPECT_GE(std::stoi(m[2]), 6) << "level " << level;
    }
  }
  // Without this count, a changed table format would match no rows and the test would pass having
  // checked nothing.
  EXPECT_GE(rows, 200);
}
