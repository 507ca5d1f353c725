#pragma once
// The first game state: gathers the host's answers, brings up the debug tools in debug mode, loads
// the reward configuration, grants the first-start props, gives the prize wheel its chance for a
// new day, and opens the loading screen and the toast layer.
#include <cstdint>

#include "framework/GameStateBase.h"

class CLoadingState : public GameStateBase {
 public:
  CLoadingState() = default;
  void OnStateEnter() override;

  // Opens the in-game log console for a debug player; the debug tools' library hands it in when
  // it is linked, and without them a debug start opens only the debug form.
  static inline void (*loadLogConsole)() = nullptr;

  // Day of the year, 1 to 366, of a UTC time in milliseconds, on the device's local calendar.
  static int LocalDayOfYear(int64_t unixMs);

  static constexpr const char* kFirstEnd = "firstEnd";
  static constexpr const char* kFirstEndLastday = "firstEndLastday";

 private:
  void LoadUserRewardFromLocal();
};
