#pragma once
// The first game state, entered once by the start component.
#include "framework/GameStateBase.h"

class CLoadingState : public GameStateBase {
 public:
  void OnStateEnter() override;
};
