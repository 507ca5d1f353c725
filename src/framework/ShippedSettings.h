#pragma once
// The game's settings file shipped with the resources ("Config/settings"): addresses, keys and
// hosts that are settings rather than constants in the code.
#include <optional>
#include <string>

class ShippedSettings {
 public:
  static constexpr const char* kPath = "Config/settings";
  // The text under `key`, or nothing (with a log line when the file itself is missing or broken;
  // an absent key is the caller's to report).
  static std::optional<std::string> Text(const std::string& key);
};
