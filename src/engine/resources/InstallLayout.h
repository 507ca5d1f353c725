#pragma once
// Where the program's committed and generated resources live. An installed program
// (<prefix>/bin/tilematch) finds them under <prefix>/share/tilematch/ from its own location, so it
// runs from any folder; a program in its build folder uses the folders the build names.
#include <string>

namespace engine {

struct ResourceRoots {
  std::string resources;  // templates, level files, texts, settings
  std::string generated;  // pictures, sounds, tables and the reward file made at build time
  bool installed = false;
};

// Decided once per process.
const ResourceRoots& DefaultResourceRoots();

}  // namespace engine
