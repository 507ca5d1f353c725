/*
 * Fills the state slots in order and switches between them, leaving the old state before entering
 * the new one.
 */
#include "legacy/FsmManager.h"

FsmManager::FsmManager(uint8_t stateCount) : allState_(stateCount) {}

void FsmManager::AddState(std::unique_ptr<FsmBase> state) {
  // stateIndex_ is the last filled slot: with three slots it stops at 2, and a fourth state is
  // destroyed on return.
  if (stateIndex_ + 1 >= static_cast<int>(allState_.size())) return;
  ++stateIndex_;
  allState_[static_cast<size_t>(stateIndex_)] = std::move(state);
}

void FsmManager::ChangeState(int8_t stateNuber) {
  if (allState_.empty()) return;
  // The remainder keeps its sign: on five slots -5 gives 0 and is accepted, while -2 stays -2 and
  // is refused.
  const int target = stateNuber % static_cast<int>(allState_.size());
  if (target < 0 || !allState_[static_cast<size_t>(target)]) return;
  if (curIndex_ >= 0 && allState_[static_cast<size_t>(curIndex_)]) allState_[static_cast<size_t>(curIndex_)]->OnLeave();
  curIndex_ = static_cast<int8_t>(target);
  allState_[static_cast<size_t>(target)]->OnEnter();
}

void FsmManager::Update() {
  if (curIndex_ < 0 || !allState_[static_cast<size_t>(curIndex_)]) return;
  allState_[static_cast<size_t>(curIndex_)]->Update();
}
