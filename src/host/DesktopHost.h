#pragma once
// The simulated host as the desktop program starts it.
#include <string>

namespace host {

// On screen an advertisement is the panel; a headless run answers at once with the reward. The
// host settings file in `dataDir` may name another policy for either.
void InstallDesktopHost(const std::string& dataDir, bool headless);

}  // namespace host
