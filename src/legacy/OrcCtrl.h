#pragma once
// Drives the demo character: the key A makes it run.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "legacy/FsmManager.h"

class OrcCtrl : public engine::MonoBehaviour {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void ChangeState(int8_t stateIndex);

  std::unique_ptr<FsmManager> fsmManager;
};
