/*
 * Simulates games on one level to see whether a simple greedy player wins. The constructor turns
 * the layout into lists of which tiles cover which, and Play deals kinds from its seeds and then
 * repeats one turn: collect the open tiles, score each, tap the best and apply the tray rules.
 * Play changes only its own local board and tray, so one bot can play many games from the same
 * cover lists. Tiles are known by their index in build order throughout, and the dealt kinds are
 * read by that same index.
 */
#include "LevelBot.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/rules/BoardLayout.h"
#include "game/rules/CoverRules.h"
#include "game/rules/ItemTypeRules.h"
#include "game/rules/RandomSource.h"
#include "game/rules/TrayRules.h"

namespace leveltool {

using rules::TraySlot;

// The config is kept by reference and read again in Play, so it must outlive the bot.
LevelBot::LevelBot(const rules::LevelConfig& config, int level) : config_(config), level_(level) {
  layerCount_ = static_cast<int>(config.levelPos.size());
  std::vector<rules::CoverTile> tiles;
  for (size_t k = 0; k < config.levelPos.size(); ++k) {
    for (auto p : rules::LayerItemPosSort(config.levelPos[k].ItemsP)) {
      rules::CoverTile t;
      t.layer = static_cast<int>(k) + 1;
      t.tileMask = rules::BoardLayout::TileMaskCorners(rules::BoardLayout::TileCentre(config, k, p));
      tiles.push_back(t);
      layerOf_.push_back(t.layer);
    }
  }
  const size_t n = tiles.size();
  coveredBy_.assign(n, {});
  covers_.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    // The same walk the tile makes on "ChackOverlap", asked once per higher tile so the bot can
    // keep counts instead of walking the board after every tap.
    if (tiles[i].layer == layerCount_) continue;
    for (size_t j = 0; j < n; ++j) {
      // A tile can be covered only from a higher layer; neighbours in its own layer are skipped.
      if (tiles[j].layer <= tiles[i].layer) continue;
      if (rules::IsRectTransformOverlap(tiles[i].tileMask, tiles[j].tileMask)) {
        coveredBy_[i].push_back(static_cast<int>(j));
        covers_[j].push_back(static_cast<int>(i));
      }
    }
  }
}

namespace {

// Slots 1 to 20 are the ordinary kinds and 21 to 23 the special ones, which keeps the counting
// arrays short. Slot 0 stays unused.
constexpr int kSlots = 24;
// Kinds 1..20 keep their number; the three special kinds take the places after them.
size_t Slot(int kind) { return static_cast<size_t>(kind <= rules::kOrdinaryKinds ? kind : kind - rules::kKindSpin + 21); }

struct Board {
  std::vector<int> kind;
  std::vector<int> coverLeft;  // higher tiles still on the board
  std::vector<char> onBoard;
  int left = 0;
};

}  // namespace

BotResult LevelBot::Play(uint32_t drawSeed, uint32_t shuffleSeed) const {
  rules::SeededRandom draw(drawSeed), shuffle(shuffleSeed);
  rules::ItemTypeInput input;
  input.config = &config_;
  input.level = level_;
  auto dealt = rules::GetItemType(input, draw, shuffle);
  // A task level is won by clearing its butterflies, any other level by emptying the board.
  const bool taskLevel = !dealt.TaskTypeId.empty();

  const size_t n = layerOf_.size();
  Board b;
  b.kind = dealt.kinds;
  b.onBoard.assign(n, 1);
  b.coverLeft.resize(n);
  for (size_t i = 0; i < n; ++i) b.coverLeft[i] = static_cast<int>(coveredBy_[i].size());
  b.left = static_cast<int>(n);
  int butterfliesLeft = 0;
  for (int k : b.kind) butterfliesLeft += k == rules::kKindButterfly;

  std::vector<TraySlot> tray;
  std::vector<int> open, avail(kSlots, 0), trayCount(kSlots, 0);
  BotResult result;

  while (true) {
    open.clear();
    std::fill(avail.begin(), avail.end(), 0);
    for (size_t i = 0; i < n; ++i)
      if (b.onBoard[i] && b.coverLeft[i] == 0) {
        open.push_back(static_cast<int>(i));
        ++avail[Slot(b.kind[i])];
      }
    if (open.empty()) break;  // cannot happen while tiles are left: the top layer is never covered
    std::fill(trayCount.begin(), trayCount.end(), 0);
    for (const auto& s : tray) ++trayCount[Slot(s.itemID)];
    int distinct = 0;
    // Counts runs of equal neighbours, which equals the number of kinds while the tray keeps equal
    // tiles side by side: A A B gives 2.
    for (size_t i = 0; i < tray.size(); ++i) distinct += i == 0 || tray[i].itemID != tray[i - 1].itemID;
    const int size = static_cast<int>(tray.size());

    int best = -1;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (int i : open) {
      const int k = b.kind[static_cast<size_t>(i)];
      const int c = trayCount[Slot(k)];
      // Tiles this tap would uncover.
      int uncovered = 0, uncoveredMatching = 0, uncoveredButterflies = 0, uncoveredSame = 0;
      for (int u : covers_[static_cast<size_t>(i)]) {
        // Exactly one cover left means that the tapped tile is the last one on top of u, so this
        // tap would open it.
        if (!b.onBoard[static_cast<size_t>(u)] || b.coverLeft[static_cast<size_t>(u)] != 1) continue;
        ++uncovered;
        int uk = b.kind[static_cast<size_t>(u)];
        if (trayCount[Slot(uk)] > 0 || uk == k) ++uncoveredMatching;
        if (uk == k) ++uncoveredSame;
        if (uk == rules::kKindButterfly) ++uncoveredButterflies;
      }
      double score = 0;
      // Completing a triple frees places, so it outweighs the other scores and needs no check for
      // room.
      if (c == 2) {
        score = 10000 + (k == rules::kKindButterfly ? 500 : 0);
      } else {
        const int after = size + 1;
        // This tap would fill the tray without a triple. The score is still above minus infinity,
        // so a tile is chosen even when every tap is this bad.
        if (after >= rules::kTrayPlaces) {
          score = -1e9;
        } else {
          // Is there still a triple within reach once this tile is in?
          bool safe = false;
          for (int q : open) {
            int qk = b.kind[static_cast<size_t>(q)];
            // Counts are taken as they would stand after the tap: a tile of the tapped kind moves
            // from the board to the tray, and newly opened ones of that kind become reachable.
            int inTray = trayCount[Slot(qk)] + (qk == k ? 1 : 0);
            int reachable = avail[Slot(qk)] - (qk == k ? 1 : 0);
            if (qk == k) reachable += uncoveredSame;
            int need = 3 - inTray;
            // The tiles taken before the completing one must also fit. With 4 in the tray, tapping
            // a new kind makes 5; two more are needed, so 5 + 2 - 1 = 6 may be at most kTrayPlaces
            // - 1.
            if (need <= reachable && after + need - 1 <= rules::kTrayPlaces - 1) {
              safe = true;
              break;
            }
          }
          if (!safe) score -= 5000;
          if (c == 1) score += 300;
          if (c == 0) {
            // Starting a new kind pays off when its partners are in reach, and costs more the more
            // kinds the tray holds. With two partners and 3 kinds in the tray it scores 150 - 210
            // = -60.
            int others = avail[Slot(k)] - 1 + uncoveredSame;
            score += others >= 2 ? 150 : others == 1 ? 40 : -120;
            score -= 70.0 * distinct;
          }
        }
      }
      score += 35.0 * uncovered + 110.0 * uncoveredMatching;
      if (taskLevel) score += (k == rules::kKindButterfly ? 120 : 0) + 60.0 * uncoveredButterflies;
      // A tiny bonus for higher layers settles near ties; on an exact tie the strict comparison
      // keeps the earlier tile.
      score += 0.01 * layerOf_[static_cast<size_t>(i)];
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }

    // The tap, under the game's own tray rules.
    const int k = b.kind[static_cast<size_t>(best)];
    b.onBoard[static_cast<size_t>(best)] = 0;
    --b.left;
    for (int u : covers_[static_cast<size_t>(best)]) --b.coverLeft[static_cast<size_t>(u)];
    ++result.moves;
    int at = rules::GetItemRootPos(tray, k);
    tray.insert(tray.begin() + at, TraySlot{k, false, false});
    // Loss is tested before the new tile is marked as landed and before any triple is removed;
    // keep these steps in this order.
    if (rules::IsLostAfterTap(tray)) return result;
    tray[static_cast<size_t>(at)].landed = true;
    auto run = rules::EliminateList(tray);
    if (run.size() == 3) {
      if (tray[static_cast<size_t>(run[0])].itemID == rules::kKindButterfly) butterfliesLeft -= 3;
      // Erasing from the back keeps the remaining indexes valid, given that run lists them in
      // rising order.
      for (auto it = run.rbegin(); it != run.rend(); ++it) tray.erase(tray.begin() + *it);
      if (taskLevel && butterfliesLeft <= 0) {
        result.won = true;
        return result;
      }
    }
    if (!taskLevel && b.left == 0) {
      result.won = true;
      return result;
    }
  }
  // Reached when no tile is open and no win was recorded, for instance on a board without tiles.
  return result;
}

}  // namespace leveltool
