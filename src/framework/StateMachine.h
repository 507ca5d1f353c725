#pragma once
// A stack of game states over a table of registered ones. States are shared: the table keeps
// them for reuse and the stack only points into it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ClassEnumerator.h"
#include "framework/IState.h"

class StateMachine {
 public:
  using StatePtr = std::shared_ptr<IState>;

  void RegisterState(const std::string& name, StatePtr state);
  template <class T>
  void RegisterState(std::shared_ptr<T> State, const std::string& name) {
    RegisterState(name, std::static_pointer_cast<IState>(std::move(State)));
  }
  // Makes and registers every class marked with TAttribute. A constructor that throws stops the
  // loop; the states registered before it stay.
  template <class TAttribute>
  ClassEnumerator RegisterStateByAttributes() {
    ClassEnumerator e = ClassEnumerator::Of<TAttribute>();
    for (const ClassRecord& r : e.Results) {
      StatePtr s = r.make();
      RegisterState(s->name(), s);
    }
    return e;
  }

  StatePtr UnregisterState(const std::string& name);
  StatePtr GetState(const std::string& name) const;
  std::optional<std::string> GetStateName(const StatePtr& state) const;

  void Push(const StatePtr& state);
  void Push(const std::string& name);
  StatePtr PopState();
  StatePtr ChangeState(const StatePtr& state);
  StatePtr ChangeState(const std::string& name);

  StatePtr TopState() const;
  std::optional<std::string> TopStateName() const;
  int Count() const { return static_cast<int>(_stateStack.size()); }
  void Clear();

  StatePtr tarState() const { return tarState_; }

 private:
  // In registration order, as the lookups by state expect.
  std::vector<std::pair<std::string, StatePtr>> _registedState;
  std::vector<StatePtr> _stateStack;
  StatePtr tarState_;
};
