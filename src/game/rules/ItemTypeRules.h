#pragma once
// Which tile kind stands on each position of a level: a fixed number of kinds drawn at random,
// every kind in whole triples, one spin-tile triple, on task levels a share of butterfly tiles,
// all shuffled over the positions. The board builder and the level bot both deal boards here.
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "game/rules/LevelConfig.h"
#include "game/rules/RandomSource.h"

namespace rules {

constexpr int kKindSpin = 1000;
constexpr int kKindGold = 1001;
constexpr int kKindButterfly = 1002;
constexpr int kOrdinaryKinds = 20;
constexpr int kTaskDifficulty = 75;
constexpr int kFirstTaskLevel = 6;

// How many distinct kinds a board of n positions uses.
int KindCountFor(int positionCount);

// Draws distinct numbers out of 1..allNumber, one reused result list as the board builder expects.
class FilterData {
 public:
  // FilterNumber distinct numbers in draw order; callers keep FilterNumber <= allNumber.
  const std::vector<int>& GetDataList(int FilterNumber, int allNumber, IRandom& random);

  std::vector<int> needReturnList;
  std::vector<int> AllNumberList;
  int needFilterNumber = 0;
};

// A copy of an array with the board's own shuffle: as many swaps as elements, of two different
// indexes each time.
template <class T>
class Item {
 public:
  explicit Item(std::vector<T> obj) : item(std::move(obj)) {}
  const std::vector<T>& GetItems() const { return item; }
  std::vector<T> GetDisruptedItems(IRandom& random) const {
    std::vector<T> copy = item;
    int n = static_cast<int>(copy.size());
    if (n < 2) return copy;
    for (int i = 0; i < n; ++i) {
      int a = random.Range(0, n);
      int b = random.Range(0, n);
      while (b == a) b = random.Range(0, n);
      std::swap(copy[static_cast<size_t>(a)], copy[static_cast<size_t>(b)]);
    }
    return copy;
  }
  // Seeded from the local time's millisecond, as the game shuffles.
  std::vector<T> GetDisruptedItems() const {
    SeededRandom random(LocalTimeMillisecond());
    return GetDisruptedItems(random);
  }

  std::vector<T> item;
};

// y descending, then x ascending; equal positions are all kept.
std::vector<engine::Vector2> LayerItemPosSort(const std::vector<std::vector<float>>& positions);

struct ItemTypeInput {
  const LevelConfig* config = nullptr;  // a config that passed ValidateLevelConfig
  int level = 1;
  int luckySpinHadUse = 0;  // the saved level on which the lucky spin was used
  int taskDifficulty = kTaskDifficulty;
};

struct ItemTypeResult {
  std::vector<std::vector<engine::Vector2>> LayersPos;  // per layer, sorted: the build order
  std::vector<std::vector<float>> LayersRootPos;        // per layer, its RootItemP
  int positionCount = 0;
  int kindCount = 0;
  std::vector<int> drawnKinds;   // the distinct kinds, in draw order
  std::vector<int> ItemType;     // the kind of every triple
  std::vector<int> taskKinds;    // the kinds whose tiles fed the butterflies
  std::vector<int> TaskTypeId;   // {1002} on a level with butterflies, else empty
  std::vector<int> unshuffled;   // every triple's kind three times, butterflies set
  std::vector<int> kinds;        // the shuffled kinds: element i goes to build position i
};

// `random` stands for the engine's shared generator (kind draws and the task count);
// `shuffle` for the shuffle's own seeded generator.
ItemTypeResult GetItemType(const ItemTypeInput& input, IRandom& random, IRandom& shuffle);

// A task counter's goal for a kind with n tiles on the board.
int TaskCounterTarget(int tileCount);

}  // namespace rules
