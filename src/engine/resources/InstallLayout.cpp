/*
 * Picks the two resource folders: an installed layout next to the program when both of its folders
 * exist, otherwise the paths compiled in.
 */
#include "engine/resources/InstallLayout.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace engine {

namespace {
// The installed layout beside a program folder, if it is there.
bool FindInstalledRoots(const std::string& programDir, ResourceRoots& out) {
  if (programDir.empty()) return false;
  std::error_code ec;
  // A program in /opt/x/bin/ looks in /opt/x/share/tilematch; the path need not exist yet.
  fs::path share = fs::weakly_canonical(fs::path(programDir) / ".." / "share" / "tilematch", ec);
  if (ec) return false;
  if (!fs::is_directory(share / "resources", ec) || !fs::is_directory(share / "generated", ec)) return false;
  out.resources = (share / "resources").string();
  out.generated = (share / "generated").string();
  out.installed = true;
  return true;
}
}  // namespace

const ResourceRoots& DefaultResourceRoots() {
  static const ResourceRoots roots = [] {
    ResourceRoots r{TM_RESOURCES_DIR, TM_GENERATED_DIR, false};
    // SDL hands the string over to the caller, to be freed with SDL_free.
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    if (base) FindInstalledRoots(base.get(), r);
    return r;
  }();
  return roots;
}

}  // namespace engine
