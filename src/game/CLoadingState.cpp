#include "game/CLoadingState.h"

#include "framework/CGameStateMgr.h"

TM_GAME_STATE(CLoadingState)

void CLoadingState::OnStateEnter() { GameStateBase::OnStateEnter(); }
