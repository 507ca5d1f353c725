#pragma once
// The launch state: registered with the others, but start-up goes straight to CLoadingState.
#include "framework/GameStateBase.h"

class CLaunchState : public GameStateBase {
 public:
  void OnStateEnter() override;
  void OnStateLeave() override {}
  void OnConfigLoadFinish();
};
