/*
 * Draws outcomes from a bag of 100 numbered tickets, without putting them back, so each full bag
 * yields every outcome exactly as often as its percentage says. Check decides once, at
 * construction, whether the list is usable; GetRandom takes tickets out and refills the bag when
 * it is empty.
 */
#include "game/ProbabilityValue.h"

#include <cstdint>

#include "engine/Debug.h"
#include "engine/Random.h"

namespace {

// Numbers run on across the groups: 30 and 70 give tickets 1 to 30 and 31 to 100.
std::vector<std::vector<int>> Tickets(const std::vector<int>& percentages) {
  std::vector<std::vector<int>> groups;
  int next = 1;
  for (int p : percentages) {
    std::vector<int> g;
    for (int i = 0; i < p; ++i) g.push_back(next++);
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace

ProbabilityValue::ProbabilityValue(std::vector<int> probabilityList) : ProbabilityList(std::move(probabilityList)) {
  Check();
  Init();
}

void ProbabilityValue::Check() {
  // Summed in 64 bits so that large entries cannot overflow. An empty list sums to 0 and is
  // refused.
  int64_t sum = 0;
  bool everyOutcomeHasTickets = true;
  for (int p : ProbabilityList) {
    sum += p;
    if (p <= 0) everyOutcomeHasTickets = false;
  }
  conform = sum == 100 && everyOutcomeHasTickets;
  if (!everyOutcomeHasTickets) engine::Debug::LogError("每个概率都必须至少为1");
  if (!conform) engine::Debug::LogError(kRefused);
}

void ProbabilityValue::Init() {
  ProbabilityType.clear();
  ProbabilityTypeSave.clear();
  // Refused percentages leave the bag empty: nothing is ever drawn from it.
  if (!conform) return;
  // One copy is used up by drawing; the other stays whole for GetGear.
  ProbabilityType = Tickets(ProbabilityList);
  ProbabilityTypeSave = Tickets(ProbabilityList);
}

int ProbabilityValue::GetRandom() {
  if (!conform) {
    engine::Debug::LogError(kRefused);
    return -1;
  }
  if (ProbabilityType.empty()) Init();
  const int g = engine::Random::Range(0, static_cast<int>(ProbabilityType.size()));
  auto& group = ProbabilityType[static_cast<size_t>(g)];
  const int t = engine::Random::Range(0, static_cast<int>(group.size()));
  const int ticket = group[static_cast<size_t>(t)];
  // Once emptied groups are erased, g no longer tells the outcome, so it is looked up by ticket
  // number.
  const int result = GetGear(ticket);
  group.erase(group.begin() + t);
  if (group.empty()) ProbabilityType.erase(ProbabilityType.begin() + g);
  return result;
}

// Ticket 31 of 30 and 70 is above 30 but not above 100, giving outcome 2; outcomes count from 1.
int ProbabilityValue::GetGear(int number) const {
  for (size_t i = 0; i < ProbabilityTypeSave.size(); ++i)
    if (!ProbabilityTypeSave[i].empty() && ProbabilityTypeSave[i].back() >= number) return static_cast<int>(i) + 1;
  return 0;
}
