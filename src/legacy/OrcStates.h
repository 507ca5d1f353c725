#pragma once
// The demo character's five states; each tells the animator which clip to play through the
// integer parameter "StateIndex". The attack returns to idle after a second.
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/media/Animator.h"
#include "legacy/FsmBase.h"

class OrcState : public FsmBase {
 public:
  OrcState(engine::Handle<engine::Animator> animator, int clip) : animator(animator), clip_(clip) {}
  void OnEnter() override;
  void OnLeave() override {}
  void Update() override {}

  engine::Handle<engine::Animator> animator;

 private:
  int clip_;
};

class OrcIdle : public OrcState {
 public:
  explicit OrcIdle(engine::Handle<engine::Animator> a) : OrcState(a, 1) {}
};
class OrcJum : public OrcState {
 public:
  explicit OrcJum(engine::Handle<engine::Animator> a) : OrcState(a, 2) {}
};
class OrcRun : public OrcState {
 public:
  explicit OrcRun(engine::Handle<engine::Animator> a) : OrcState(a, 4) {}
};
class OrcWalk : public OrcState {
 public:
  explicit OrcWalk(engine::Handle<engine::Animator> a) : OrcState(a, 3) {}
};
class OrcAttack : public OrcState {
 public:
  OrcAttack(engine::Handle<engine::Animator> a, std::function<void(int8_t)> callback)
      : OrcState(a, 5), CallBacke(std::move(callback)) {}
  void Update() override;

  std::function<void(int8_t)> CallBacke;
  float TimeCount = 0.0f;
};
