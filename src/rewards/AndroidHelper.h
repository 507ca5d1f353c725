#pragma once
// Host calls of the rewards subsystem that the framework reaches.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AndroidHelper {
 public:
  static constexpr const char* FileUtilsClass = "com.game.quandex.io.FileUtils";
  // The bytes of a file in the app's packaged assets, as the host reads them; nothing in the
  // editor, or when the host class cannot be obtained (logged). A failing host call throws.
  static std::optional<std::vector<uint8_t>> ReadAssetFileBytes(const std::string& path);
};
