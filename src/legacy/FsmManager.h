#pragma once
// A fixed number of state slots and one current state. State numbers wrap around the slot count,
// so 7 on five states means state 2.
#include <cstdint>
#include <memory>
#include <vector>

#include "legacy/FsmBase.h"

class FsmManager {
 public:
  explicit FsmManager(uint8_t stateCount);

  // Ignored once every slot is taken.
  void AddState(std::unique_ptr<FsmBase> state);
  // A negative number whose remainder is negative names no state: nothing changes.
  void ChangeState(int8_t stateNuber);
  void Update();

  int8_t stateIndex() const { return stateIndex_; }
  int8_t curIndex() const { return curIndex_; }
  FsmBase* state(int i) const { return allState_.at(static_cast<size_t>(i)).get(); }

 private:
  std::vector<std::unique_ptr<FsmBase>> allState_;
  int8_t stateIndex_ = -1;
  int8_t curIndex_ = -1;
};
