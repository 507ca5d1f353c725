#pragma once
// A percentage draw without replacement: 100 numbered tickets shared out among the outcomes by
// their percentages, each draw picking an outcome that still holds tickets (all alike), then one
// of its tickets; the bag refills when it is empty. Every 100 draws therefore give each outcome
// exactly its percentage. Percentages that do not add up to 100, or an outcome of 0 or less (it
// would have no tickets), are refused: every draw then gives -1.
#include <vector>

class ProbabilityValue {
 public:
  explicit ProbabilityValue(std::vector<int> probabilityList);

  void Check();
  void Init();
  // The outcome drawn, counted from 1; -1 for refused percentages.
  int GetRandom();
  // The outcome whose tickets hold the number, counted from 1; 0 for none.
  int GetGear(int number) const;

  std::vector<int> ProbabilityList;
  std::vector<std::vector<int>> ProbabilityType;
  std::vector<std::vector<int>> ProbabilityTypeSave;
  bool conform = false;

  static constexpr const char* kRefused = "所给的概率总和不是100%，不符合规则！！";
};
