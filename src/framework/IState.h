#pragma once
#include <string>

class IState {
 public:
  virtual ~IState() = default;
  virtual std::string name() = 0;
  virtual void OnStateEnter() = 0;
  virtual void OnStateLeave() = 0;
  // Another state was pushed on top of this one.
  virtual void OnStateOverride() = 0;
  // The state above this one was popped.
  virtual void OnStateResume() = 0;
};
