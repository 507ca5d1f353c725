/*
 * Deals a level's tiles in steps that each keep the kinds in whole triples, so that a board can be
 * cleared by threes. GetItemType sorts the positions, draws the kinds with FilterData, gives each
 * triple a kind, puts in the spin and butterfly tiles, and shuffles last. The order of draws from
 * the random source is part of the result: moving one changes the board a given seed deals.
 */
#include "game/rules/ItemTypeRules.h"

#include <algorithm>

namespace rules {

int KindCountFor(int n) {
  // The steps join without a jump: 49 and 50 positions both give 5 kinds, 209 and 210 both give
  // 20.
  if (n < 50) return 5;
  if (n < 210) return n / 10;
  return 20;
}

const std::vector<int>& FilterData::GetDataList(int FilterNumber, int allNumber, IRandom& random) {
  AllNumberList.clear();
  for (int i = 1; i <= allNumber; ++i) AllNumberList.push_back(i);
  needReturnList.clear();
  needFilterNumber = FilterNumber;
  for (int i = 0; i < FilterNumber && !AllNumberList.empty(); ++i) {
    int index = random.Range(0, static_cast<int>(AllNumberList.size()));
    needReturnList.push_back(AllNumberList[static_cast<size_t>(index)]);
    // Removing the drawn number is what keeps the results distinct.
    AllNumberList.erase(AllNumberList.begin() + index);
  }
  return needReturnList;
}

std::vector<engine::Vector2> LayerItemPosSort(const std::vector<std::vector<float>>& positions) {
  std::vector<engine::Vector2> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back({p.at(0), p.at(1)});
  std::stable_sort(out.begin(), out.end(), [](engine::Vector2 a, engine::Vector2 b) {
    if (a.y != b.y) return a.y > b.y;
    return a.x < b.x;
  });
  return out;
}

ItemTypeResult GetItemType(const ItemTypeInput& input, IRandom& random, IRandom& shuffle) {
  ItemTypeResult r;
  const LevelConfig& config = *input.config;
  for (const auto& layer : config.levelPos) {
    r.LayersPos.push_back(LayerItemPosSort(layer.ItemsP));
    r.LayersRootPos.push_back(layer.RootItemP);
    r.positionCount += static_cast<int>(layer.ItemsP.size());
  }
  const int n = r.positionCount;
  const int a = KindCountFor(n);
  r.kindCount = a;

  FilterData filter;
  r.drawnKinds = filter.GetDataList(a, kOrdinaryKinds, random);

  const int triples = n / 3;
  // The first triples use each drawn kind once, and only those beyond the kind count repeat one at
  // random. With 9 positions, 3 of the 5 drawn kinds appear.
  for (int t = 0; t < triples; ++t)
    r.ItemType.push_back(t < a ? r.drawnKinds[static_cast<size_t>(t)] : r.drawnKinds[static_cast<size_t>(random.Range(0, a))]);

  if (triples > 0 && input.luckySpinHadUse != input.level) r.ItemType[0] = kKindSpin;

  const int c = random.Range(2, 4);
  int e = triples <= 1 ? 0 : triples == 2 ? 1 : triples == 3 ? 2 : c;
  if (input.level < kFirstTaskLevel) e = 0;
  for (int pass = 0; pass < e; ++pass) {
    // Triple 0 may hold the spin tiles, so the search starts at 1. Each pass adds at most one kind
    // not yet taken.
    for (int t = 1; t < triples; ++t) {
      int kind = r.ItemType[static_cast<size_t>(t)];
      if (std::find(r.taskKinds.begin(), r.taskKinds.end(), kind) == r.taskKinds.end()) {
        r.taskKinds.push_back(kind);
        break;
      }
    }
  }

  for (int kind : r.ItemType)
    for (int i = 0; i < 3; ++i) r.unshuffled.push_back(kind);

  std::vector<size_t> P;
  for (int kind : r.taskKinds)
    for (size_t i = 0; i < r.unshuffled.size(); ++i)
      if (r.unshuffled[i] == kind) P.push_back(i);
  if (!P.empty()) {
    // With difficulty 75 and 12 task tiles, 0.75 * 4 gives 3 triples, so 9 tiles become
    // butterflies. P lists each kind's tiles in threes, so whole triples are replaced.
    int m = static_cast<int>(static_cast<float>(input.taskDifficulty) / 100.0f * static_cast<float>(P.size() / 3));
    m = std::max(1, m);
    for (size_t i = 0; i < static_cast<size_t>(3 * m) && i < P.size(); ++i) r.unshuffled[P[i]] = kKindButterfly;
    r.TaskTypeId.push_back(kKindButterfly);
  }

  r.kinds = Item<int>(r.unshuffled).GetDisruptedItems(shuffle);
  return r;
}

int TaskCounterTarget(int tileCount) { return 3 * std::max(1, tileCount / 3); }

}  // namespace rules
