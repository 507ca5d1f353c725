/*
 * Builds a level layout from a shape description and its seed. MakeLevel draws a shift pattern, an
 * outline and some jitter, shares the tiles among the layers, then fills each layer with the cells
 * that OutlineScore and the jitter rank lowest. Tiles that do not fit are carried to the next
 * layer up, and the top is trimmed until the total divides by three. The random draws happen in a
 * fixed order, so reordering them changes the level that a seed gives.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/rules/BoardLayout.h"
#include "game/rules/RandomSource.h"

namespace leveltool {

namespace {

using rules::BoardLayout;

constexpr float kHalfW = BoardLayout::kTileWidth / 2;   // 46
constexpr float kHalfH = BoardLayout::kTileHeight / 2;  // 50
constexpr float kBoardCentreY = (BoardLayout::kBoardTop + BoardLayout::kBoardBottom) / 2;
// The farthest column, in half tiles, at which a whole tile still ends inside the board; kMaxV is
// the same for rows.
constexpr int kMaxU = static_cast<int>((BoardLayout::kBoardRight - kHalfW) / kHalfW);  // 6
constexpr int kMaxV = static_cast<int>((BoardLayout::kBoardTop - kBoardCentreY - kHalfH) / kHalfH);  // 6

struct Cell {
  int u, v;  // in half tiles from the board centre
  float score;
};

enum class Outline { Square, Diamond, Round, Wide, Tall, Ring };

// Lower scores are filled first, so lines of equal score form the outline. At (2, 2) Square gives
// 2, Round about 2.4 and Diamond 2.8, so Diamond reaches its corners last. Ring is lowest near a
// radius of 3.5 tiles.
float OutlineScore(Outline o, float x, float y) {
  float ax = std::fabs(x), ay = std::fabs(y);
  switch (o) {
    case Outline::Square: return std::max(ax, ay);
    case Outline::Diamond: return (ax + ay) * 0.7f;
    case Outline::Round: return std::sqrt(ax * ax + ay * ay) * 0.85f;
    case Outline::Wide: return std::max(ax * 0.8f, ay * 1.3f);
    case Outline::Tall: return std::max(ax * 1.3f, ay * 0.8f);
    case Outline::Ring: return std::fabs(std::sqrt(ax * ax + ay * ay) - 3.5f) + 0.4f * std::max(ax, ay) * 0.2f;
  }
  return 0;
}

}  // namespace

rules::LevelConfig MakeLevel(const LevelShape& shape) {
  rules::SeededRandom random(shape.seed);
  rules::LevelConfig config;
  // The board root sits at the centre of the board area.
  config.RootP = {0, kBoardCentreY - BoardLayout::kLayerRootsY, 0};

  const int layers = std::max(1, shape.layers);
  // Half-tile shifts, layer by layer: alternating so that every tile rests on two or four below.
  static constexpr std::array<std::array<std::array<int, 2>, 4>, 4> kShifts = {{
      {{{0, 0}, {1, 1}, {0, 0}, {1, 1}}},
      {{{0, 0}, {1, 0}, {0, 0}, {1, 0}}},
      {{{0, 0}, {0, 1}, {0, 0}, {0, 1}}},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
  }};
  const auto& shifts = kShifts[static_cast<size_t>(random.Range(0, 4))];
  const Outline outline = static_cast<Outline>(random.Range(0, 6));

  // Lower layers hold more tiles; the weights fall off towards the top.
  std::vector<float> weight(static_cast<size_t>(layers));
  float total = 0;
  for (int k = 0; k < layers; ++k) total += weight[static_cast<size_t>(k)] = 1.0f - shape.falloff * static_cast<float>(k) / static_cast<float>(layers);
  std::vector<int> counts(static_cast<size_t>(layers));
  int placed = 0;
  for (int k = 0; k < layers; ++k) {
    counts[static_cast<size_t>(k)] = static_cast<int>(std::lround(shape.positions * weight[static_cast<size_t>(k)] / total));
    placed += counts[static_cast<size_t>(k)];
  }
  // The top layer absorbs the rounding error. With 90 positions, 4 layers and no falloff each
  // share of 22.5 rounds to 23, 92 in all, so the top gets 21.
  counts.back() += shape.positions - placed;

  // A symmetric jitter per column and row keeps the outlines from looking machine-made while
  // the left and right halves still mirror each other.
  std::array<float, 16> jitter{};
  // Entries 0 to 7 serve columns and 8 to 15 serve rows, looked up by distance from the centre so
  // that mirrored cells get equal jitter.
  for (auto& j : jitter) j = static_cast<float>(random.Range(0, 1000)) / 1000.0f * 0.6f;

  int carry = 0;
  for (int k = 0; k < layers; ++k) {
    const int ox = shifts[static_cast<size_t>(k % 4)][0], oy = shifts[static_cast<size_t>(k % 4)][1];
    std::vector<Cell> cells;
    for (int u = -kMaxU; u <= kMaxU; ++u) {
      // Adding 2 handles negative columns, whose remainder is -1 in C++: -3 gives 1. Using every
      // second column keeps tiles, two half tiles wide, from overlapping within a layer.
      if (((u % 2) + 2) % 2 != ox) continue;
      for (int v = -kMaxV; v <= kMaxV; ++v) {
        if (((v % 2) + 2) % 2 != oy) continue;
        float s = OutlineScore(outline, static_cast<float>(u) / 2.0f, static_cast<float>(v) / 2.0f);
        s += jitter[static_cast<size_t>(std::abs(u))] * 0.5f + jitter[static_cast<size_t>(8 + std::abs(v) % 8)] * 0.3f;
        cells.push_back({u, v, s});
      }
    }
    // The tie-breaks leave no two cells equal, so the order is fully fixed. Mirrored cells with
    // equal scores in one row come next to each other, left first.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
      if (a.score != b.score) return a.score < b.score;
      if (std::abs(a.u) != std::abs(b.u)) return std::abs(a.u) < std::abs(b.u);
      if (a.v != b.v) return a.v > b.v;
      return a.u < b.u;
    });
    int want = counts[static_cast<size_t>(k)] + carry;
    // With 6 half tiles each way, a layer shifted both ways has 6 by 6 cells: if 40 are wanted, 36
    // are placed and 4 carried up. What is left after the top layer is dropped.
    int take = std::min<int>(want, static_cast<int>(cells.size()));
    carry = want - take;  // a full layer hands the rest up
    if (k == layers - 1 && carry > 0) take = static_cast<int>(cells.size());
    rules::LevelPos layer;
    // The layer root holds the shift and the items are relative to it. For u = 3 and ox = 1 the
    // root is 46 and the item 92, together 3 * 46 = 138.
    layer.RootItemP = {static_cast<float>(ox) * kHalfW, static_cast<float>(oy) * kHalfH, 0};
    for (int i = 0; i < take; ++i) {
      const Cell& c = cells[static_cast<size_t>(i)];
      layer.ItemsP.push_back({static_cast<float>(c.u - ox) * kHalfW, static_cast<float>(c.v - oy) * kHalfH});
    }
    // Empty layers are left out, so a layer's place in the config can be lower than k.
    if (!layer.ItemsP.empty()) config.levelPos.push_back(std::move(layer));
  }
  // Whole triples only: trim the top layer.
  int n = config.PositionCount();
  // Removes at most two tiles, those with the worst rank in the top layer. A layer that becomes
  // empty goes too, so back() keeps pointing at a layer with tiles.
  while (n % 3 != 0 && !config.levelPos.empty()) {
    auto& top = config.levelPos.back().ItemsP;
    top.pop_back();
    if (top.empty()) config.levelPos.pop_back();
    --n;
  }
  return config;
}

}  // namespace leveltool
