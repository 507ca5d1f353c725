#pragma once
// Command line of the desktop program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  long long frames = -1;  // -1: until the window closes
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;        // writable folder (saved state)
  std::string resourcesDir;   // extra resource root searched first
  std::string screenshot;     // PNG of the last frame
  std::string inputScript;    // scripted pointer events
  std::string scene = "Start";
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string DefaultDataDir();
std::string Usage();

}  // namespace app
