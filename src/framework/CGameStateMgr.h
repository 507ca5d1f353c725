/*
 * Singleton front for the game's state machine: states are marked by macro, registered during Init
 * and entered by name or by class. The machine is owned here and may be gone after Uninitialize.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/AutoRegisterAttribute.h"
#include "framework/CSingleton.h"
#include "framework/StateMachine.h"
#include "framework/TypeNames.h"

class CGameStateMgr : public CSingleton<CGameStateMgr> {
 public:
  // Marks a game state; register one with TM_GAME_STATE(ClassName) beside its definition.
  struct GameStateAttribute : AutoRegisterAttribute {};

  CGameStateMgr();
  void Init() override;
  void Initialize();
  void Uninitialize();

  void GotoState(const std::string& name);
  // The class's short name serves as the key, so the state must be registered under that same
  // name.
  template <class T>
  void GotoState() {
    GotoState(ShortTypeName<T>());
  }

  StateMachine::StatePtr preState() const { return _preState; }
  // Null once the machine has been released.
  StateMachine::StatePtr GetCurrentState() const { return gameState ? gameState->TopState() : nullptr; }
  std::string currentStateName() const;
  StateMachine* machine() const { return gameState.get(); }

 private:
  std::unique_ptr<StateMachine> gameState;
  StateMachine::StatePtr _preState;
};

#define TM_GAME_STATE(Class) TM_AUTO_REGISTER(CGameStateMgr::GameStateAttribute, Class)
