#include "legacy/OrcStates.h"

#include "engine/Time.h"

void OrcState::OnEnter() {
  // A character without an animator still changes state; it just shows nothing.
  if (animator.alive()) animator->SetInteger("StateIndex", clip_);
}

void OrcAttack::Update() {
  TimeCount += engine::Time::deltaTime();
  if (TimeCount > 1.0f) {
    TimeCount = 0.0f;
    if (CallBacke) CallBacke(0);
  }
}
