/*
 * Registers the marked game states with a state machine and switches between them by name; after
 * Uninitialize, switching does nothing.
 */
#include "framework/CGameStateMgr.h"

CGameStateMgr::CGameStateMgr() : gameState(std::make_unique<StateMachine>()) {}

void CGameStateMgr::Init() {
  CSingleton::Init();
  Initialize();
}

void CGameStateMgr::Initialize() { gameState->RegisterStateByAttributes<GameStateAttribute>(); }

void CGameStateMgr::Uninitialize() {
  if (!gameState) return;
  gameState->Clear();
  gameState.reset();
}

void CGameStateMgr::GotoState(const std::string& name) {
  if (!gameState) return;
  // Read before the change, since afterwards the top is already the new state.
  _preState = gameState->TopState();
  gameState->ChangeState(name);
}

std::string CGameStateMgr::currentStateName() const {
  StateMachine::StatePtr top = GetCurrentState();
  return top ? top->name() : "unkown state";
}
