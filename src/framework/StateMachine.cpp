/*
 * Keeps a list of named states and a stack of active ones, and tells states when they enter,
 * leave, are covered or become the top again. The overloads by name look the state up in the list
 * and then do the same as those by pointer. The stack is changed before OnStateLeave runs, so that
 * callback already sees the stack without the leaving state.
 */
#include "framework/StateMachine.h"

#include "framework/LOG.h"

void StateMachine::RegisterState(const std::string& name, StatePtr state) {
  if (!state) return;
  // The first registration of a name wins; a second one is ignored.
  for (auto& [n, s] : _registedState)
    if (n == name) return;
  _registedState.emplace_back(name, std::move(state));
}

StateMachine::StatePtr StateMachine::UnregisterState(const std::string& name) {
  for (auto it = _registedState.begin(); it != _registedState.end(); ++it)
    if (it->first == name) {
      StatePtr s = it->second;
      // Only the list entry goes. A state that is also on the stack stays there and active.
      _registedState.erase(it);
      return s;
    }
  return nullptr;
}

StateMachine::StatePtr StateMachine::GetState(const std::string& name) const {
  for (auto& [n, s] : _registedState)
    if (n == name) return s;
  return nullptr;
}

std::optional<std::string> StateMachine::GetStateName(const StatePtr& state) const {
  if (!state) return std::nullopt;
  for (auto& [n, s] : _registedState)
    if (s == state) return n;
  return std::nullopt;
}

void StateMachine::Push(const StatePtr& state) {
  if (!state) return;
  // The covered state is told first, while it is still on top.
  if (!_stateStack.empty()) _stateStack.back()->OnStateOverride();
  _stateStack.push_back(state);
  state->OnStateEnter();
}

void StateMachine::Push(const std::string& name) {
  if (StatePtr s = GetState(name)) Push(s);
}

StateMachine::StatePtr StateMachine::PopState() {
  if (_stateStack.empty()) return nullptr;
  // This copy keeps the state alive through OnStateLeave and for the caller.
  StatePtr top = _stateStack.back();
  _stateStack.pop_back();
  top->OnStateLeave();
  if (!_stateStack.empty()) _stateStack.back()->OnStateResume();
  return top;
}

StateMachine::StatePtr StateMachine::ChangeState(const StatePtr& state) {
  if (!state) return nullptr;
  // Set before the old state leaves, so its OnStateLeave can already read the target. Push and
  // PopState do not touch it.
  tarState_ = state;
  StatePtr left;
  if (!_stateStack.empty()) {
    // Only the top is replaced, and the state below is not told. With A, B on the stack, changing
    // to C makes B leave and C enter, leaves A silent and returns B.
    left = _stateStack.back();
    _stateStack.pop_back();
    left->OnStateLeave();
  }
  _stateStack.push_back(state);
  state->OnStateEnter();
  return left;
}

StateMachine::StatePtr StateMachine::ChangeState(const std::string& name) {
  if (StatePtr s = GetState(name)) return ChangeState(s);
  LOG::Error("未注册State:" + name, true);
  return nullptr;
}

StateMachine::StatePtr StateMachine::TopState() const { return _stateStack.empty() ? nullptr : _stateStack.back(); }

std::optional<std::string> StateMachine::TopStateName() const {
  if (_stateStack.empty()) return std::nullopt;
  return GetStateName(_stateStack.back());
}

void StateMachine::Clear() {
  // States leave from the top down, and none gets OnStateResume in between.
  while (!_stateStack.empty()) {
    StatePtr top = _stateStack.back();
    _stateStack.pop_back();
    top->OnStateLeave();
  }
}
