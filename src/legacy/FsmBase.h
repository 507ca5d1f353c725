#pragma once
// One state of the small character state machine: entered, left and updated by FsmManager.
class FsmBase {
 public:
  virtual ~FsmBase() = default;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  virtual void Update() = 0;
};
