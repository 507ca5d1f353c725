#pragma once
#include <optional>
#include <string>

#include "framework/IState.h"

class GameStateBase : public IState {
 public:
  // The class's own short name, so a state is registered and found by what it is called.
  std::string name() override;
  void OnStateEnter() override {}
  void OnStateLeave() override {}
  void OnStateOverride() override {}
  void OnStateResume() override {}

  bool isLoading() const { return isLoading_; }
  void set_isLoading(bool v) { isLoading_ = v; }

 private:
  std::optional<std::string> _name;
  bool isLoading_ = false;
};
