/*
 * Starts the asset system, maps the render quality to an antialiasing level and moves on to the
 * first real state, all within entering this one.
 */
#include "framework/CLaunchState.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "framework/CGameStateMgr.h"
#include "framework/GameFrameworkImpl.h"
#include "framework/GameSettings.h"

TM_GAME_STATE(CLaunchState)

void CLaunchState::OnStateEnter() {
  // Our logger always reaches the console, so its forwarding switches have nothing to turn on.
  if (initAssetSystem) initAssetSystem();
  switch (GameSettings::RenderQuality) {
    case GameSettings::Quality::eHigh: engine::QualitySettings::antiAliasing = 4; break;
    case GameSettings::Quality::eMedium: engine::QualitySettings::antiAliasing = 2; break;
    default: engine::QualitySettings::antiAliasing = 0; break;
  }
  OnConfigLoadFinish();
}

void CLaunchState::OnConfigLoadFinish() {
  // The next state is requested before the splash closes, so the splash covers that call.
  if (CGameStateMgr* mgr = CGameStateMgr::Instance()) mgr->GotoState(GameFrameworkImpl::kFirstState);
  if (closeSplash) closeSplash();
}
