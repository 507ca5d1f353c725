/*
 * Builds a five-state machine in OnStart and advances it on each update.
 */
#include "legacy/OrcCtrl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/templates/TypeRegistry.h"
#include "legacy/OrcStates.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<OrcCtrl>("OrcCtrl"); });
constexpr int32_t kKeyA = 'a';
}  // namespace

void OrcCtrl::OnStart() {
  fsmManager = std::make_unique<FsmManager>(5);
  engine::Handle<engine::Animator> animator(gameObject()->GetComponent<engine::Animator>());
  // Callers name states by number, so the order of adding matters: key A asks for 2, the run
  // state, and the attack asks for 0, idle.
  fsmManager->AddState(std::make_unique<OrcIdle>(animator));
  fsmManager->AddState(std::make_unique<OrcJum>(animator));
  fsmManager->AddState(std::make_unique<OrcRun>(animator));
  fsmManager->AddState(std::make_unique<OrcWalk>(animator));
  // The callback holds a handle, not a bare pointer, so it can check that the component still
  // lives.
  engine::Handle<OrcCtrl> self(this);
  fsmManager->AddState(std::make_unique<OrcAttack>(animator, [self](int8_t i) {
    if (self.alive()) self->ChangeState(i);
  }));
}

void OrcCtrl::OnUpdate() {
  if (!fsmManager) return;
  if (engine::Input::GetKeyDown(kKeyA)) ChangeState(2);
  fsmManager->Update();
}

void OrcCtrl::ChangeState(int8_t stateIndex) {
  if (fsmManager) fsmManager->ChangeState(stateIndex);
}
