// The debug tools reach into the start-up of the game through hooks the lower libraries offer;
// they are handed in here, once, when this library is part of the program.
#include "game/CLoadingState.h"
#include "legacy/LogConsoleLoader.h"

namespace {
const bool wired = [] {
  CLoadingState::loadLogConsole = &LogConsoleLoader::Load;
  return true;
}();
}  // namespace
