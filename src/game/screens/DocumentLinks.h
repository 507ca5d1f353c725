#pragma once
// The two documents of the settings screen, whose addresses live in the game's settings file
// "Config/settings" and not in the code, and the road that opens one: the desktop's opener
// started directly with the address as its only argument, never through a shell. Headless runs
// and tests have no desktop, so there the address is only logged.
#include <functional>
#include <optional>
#include <string>

class DocumentLinks {
 public:
  static constexpr const char* kPrivacyKey = "privacyPolicyUrl";
  static constexpr const char* kAgreementKey = "userAgreementUrl";

  // The address under the key of the settings file; nothing (and a log line) when it is missing.
  static std::optional<std::string> Address(const std::string& key);
  static std::optional<std::string> PrivacyPolicy() { return Address(kPrivacyKey); }
  static std::optional<std::string> UserAgreement() { return Address(kAgreementKey); }

  // Only plain web addresses are handed on, so a damaged setting cannot pass an option or a
  // local file to the opener.
  static bool IsOpenable(const std::string& address);

  // True when the address was handed to the opener (or to the launcher below).
  static bool Open(const std::optional<std::string>& address);

  // Replaces the desktop launch (tests record the address). Empty = the default road.
  static inline std::function<bool(const std::string&)> launcher;
  // Whether the default road may start the opener: a real video driver is running.
  static bool DesktopAvailable();
};
