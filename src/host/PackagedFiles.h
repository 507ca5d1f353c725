#pragma once
// Files of the packaged resource folder, as the host's asset reader hands them out, and the
// writable folder the host may copy them into. A path that would leave its folder (an absolute
// path, "..", a symbolic link pointing out) is refused.
#include <filesystem>
#include <optional>
#include <string>

#include "host/HostValue.h"

namespace host {

class PackagedFiles {
 public:
  // The existing regular file `relative` inside `root`, or nothing with the reason in `why`.
  static std::optional<std::filesystem::path> ResolveInside(const std::string& root, const std::string& relative,
                                                            std::string& why, bool mustBeFile = true);
  static std::optional<Bytes> Read(const std::string& root, const std::string& relative, std::string& why);
  // A place for a new file or folder inside `root` (it need not exist yet); `relative` may also be
  // an absolute path that lies inside `root`.
  static std::optional<std::filesystem::path> TargetInside(const std::string& root, const std::string& path,
                                                           std::string& why);
  static bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer);
};

}  // namespace host
