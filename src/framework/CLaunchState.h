#pragma once
// The launch state: registered with the others, but start-up goes straight to CLoadingState.
#include "framework/GameStateBase.h"

class CLaunchState : public GameStateBase {
 public:
  void OnStateEnter() override;
  void OnStateLeave() override {}
  void OnConfigLoadFinish();

  // Handed in by the libraries above when they are linked: the asset system's start and the
  // host's splash screen; an empty one is skipped.
  static inline void (*initAssetSystem)() = nullptr;
  static inline void (*closeSplash)() = nullptr;
};
