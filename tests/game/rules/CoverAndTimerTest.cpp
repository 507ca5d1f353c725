/*
 * Checks which tiles count as covered by higher ones, and how a level's clock turns the time left
 * into stars. The cover tests edit one list of tiles step by step, so each expectation depends on
 * the flags set before it. The timer tests call Countdown once per second of play, after
 * CheckCountdown has set the clock to its full time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/BoardLayout.h"
#include "game/rules/CoverRules.h"
#include "game/rules/LevelTimer.h"

using rules::BoardLayout;

namespace {

// Corners run bottom left, top left, top right, bottom right.
rules::RectCorners Box(float left, float bottom, float width, float height) {
  return {engine::Vector3{left, bottom, 0}, engine::Vector3{left, bottom + height, 0},
          engine::Vector3{left + width, bottom + height, 0}, engine::Vector3{left + width, bottom, 0}};
}

rules::CoverTile Tile(int layer, float x, float y) {
  rules::CoverTile t;
  t.layer = layer;
  t.tileMask = BoardLayout::TileMaskCorners({x, y});
  return t;
}

}  // namespace

TEST(CoverOverlap, StrictlyPositiveOverlapOnly) {
  struct Case {
    rules::RectCorners a, b;
    bool overlap;
  };
  // The first pair shares a square of 0.5 by 0.5, which is enough to count; shared edges and
  // corners have no area and do not.
  for (const Case& c : {Case{Box(0, 0, 10, 10), Box(9.5f, 9.5f, 10, 10), true},
                        Case{Box(0, 0, 10, 10), Box(10, 0, 10, 10), false},   // shared edge
                        Case{Box(0, 0, 10, 10), Box(0, 10, 10, 10), false},
                        Case{Box(0, 0, 10, 10), Box(10, 10, 5, 5), false},    // shared corner
                        Case{Box(0, 0, 10, 10), Box(2, 2, 3, 3), true},       // inside
                        Case{Box(0, 0, 10, 10), Box(-20, 0, 5, 10), false}})
    EXPECT_EQ(rules::IsRectTransformOverlap(c.a, c.b), c.overlap);
}

TEST(CoverMark, OnlyHigherTilesStillOnTheBoardCover) {
  // Layer 2 tile at the origin; a layer-3 tile half a tile up and right; a layer-2 neighbour
  // overlapping it; a layer-1 tile right under it.
  std::vector<rules::CoverTile> tiles = {Tile(2, 0, 0), Tile(3, 46, 50), Tile(2, 40, 0), Tile(1, 0, 0)};
  const int layers = 3;
  EXPECT_EQ(rules::ChackOverlap(tiles, 0, layers), true);
  // The result has three states: true is covered, false is free, and nullopt tells the caller to
  // leave the mark as it is.
  EXPECT_EQ(rules::ChackOverlap(tiles, 1, layers), std::nullopt) << "the top layer keeps its mark";
  EXPECT_EQ(rules::ChackOverlap(tiles, 3, layers), true);

  tiles[1].isPlatform = true;  // the covering tile went to the tray
  EXPECT_EQ(rules::ChackOverlap(tiles, 0, layers), false) << "a same-layer neighbour never covers";
  EXPECT_EQ(rules::ChackOverlap(tiles, 3, layers), true) << "layer 2 still covers layer 1";
  // Both layer 2 tiles have to go, since each of them overlaps the layer 1 tile.
  tiles[0].destroyed = tiles[2].destroyed = true;
  EXPECT_EQ(rules::ChackOverlap(tiles, 3, layers), false) << "destroyed tiles are skipped";

  tiles[3].isPlatform = true;
  EXPECT_EQ(rules::ChackOverlap(tiles, 3, layers), std::nullopt) << "a tile in the tray keeps its mark";

  // Tiles whose hit areas only touch do not cover.
  std::vector<rules::CoverTile> touching = {Tile(1, 0, 0), Tile(2, BoardLayout::kTileMaskWidth, 0), Tile(3, 500, 500)};
  EXPECT_EQ(rules::ChackOverlap(touching, 0, 3), false);
}

TEST(Stars, QuartersOfTheTimeLeft) {
  struct Case {
    float left;
    int stars;
  };
  // Each lower bound belongs to the higher rating: exactly 0.75 still earns three stars, 0.7499
  // only two.
  for (Case c : {Case{1.0f, 3}, Case{0.75f, 3}, Case{0.7499f, 2}, Case{0.5f, 2}, Case{0.4999f, 1}, Case{0.25f, 1},
                 Case{0.2499f, 0}, Case{0.0f, 0}})
    EXPECT_EQ(rules::ShowStarType(c.left), c.stars) << c.left;
}

TEST(LevelTimer, StarsOverA180SecondLevel) {
  rules::LevelTimer timer;
  timer.CheckCountdown();
  // One entry per second, with index 0 unused, so starsAt[s] is the rating after s seconds.
  std::vector<int> starsAt(181);
  for (int s = 1; s <= 180; ++s) {
    bool finished = timer.Countdown();
    EXPECT_EQ(finished, s == 180) << s;
    starsAt[static_cast<size_t>(s)] = timer.Stars();
  }
  // After 45 s the share left is 135 / 180 = 0.75, still three stars; after 46 s it is 134 / 180 =
  // 0.744, so two. The drops after 90 s and 135 s follow the same way.
  EXPECT_EQ(starsAt[45], 3);
  EXPECT_EQ(starsAt[46], 2);
  EXPECT_EQ(starsAt[90], 2);
  EXPECT_EQ(starsAt[91], 1);
  EXPECT_EQ(starsAt[135], 1);
  EXPECT_EQ(starsAt[136], 0);
  EXPECT_TRUE(timer.hadTimeFinish);
  EXPECT_EQ(timer.TimeLeft(), 0.0f);
  EXPECT_FALSE(timer.AddTime(5)) << "no time is added once it has run out";
  EXPECT_EQ(timer.RecoveryTime, 180);

  timer.CheckCountdown();  // "PlayReset"
  EXPECT_FALSE(timer.hadTimeFinish);
  EXPECT_EQ(timer.Stars(), 3);
}

TEST(LevelTimer, ClearsAddTime) {
  rules::LevelTimer timer;
  timer.CheckCountdown();
  for (int s = 0; s < 100; ++s) timer.Countdown();
  EXPECT_TRUE(timer.AddTime(5));
  EXPECT_TRUE(timer.AddTime(5));
  // Added time raises the total and leaves the 100 s already spent alone: 180 + 5 + 5 = 190, with
  // 90 / 190 = 0.47 left, which is one star.
  EXPECT_EQ(timer.RecoveryTime, 190);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 1.0f - 100.0f / 190.0f);
  EXPECT_EQ(timer.Stars(), 1);
  // These 89 calls bring the elapsed time to 189 s, so the next call is the one that reaches 190.
  for (int s = 100; s < 189; ++s) EXPECT_FALSE(timer.Countdown());
  EXPECT_TRUE(timer.Countdown()) << "runs out at the new total";
}
