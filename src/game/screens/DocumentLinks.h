#pragma once
// The two documents of the settings screen, whose addresses live in the game's settings file
// "Config/settings" and not in the code, and the road that opens one: the desktop's opener
// (SDL_OpenURL), handed the address as its only argument, never through a shell. The game ships
// its documents as files among its resources ("Docs/privacy-policy.html"); a web address works
// too. Headless runs have no desktop, so there nothing is started and the address is logged.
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

  // Only plain web addresses are handed on, so a damaged setting cannot pass an option or an
  // arbitrary local file to the opener.
  static bool IsOpenable(const std::string& address);

  // The file of a document shipped with the game, for a setting that names one by its resource
  // path ("Docs/terms-of-use.html"); nothing for web addresses and for paths the store does not
  // hold. Only .html and .txt files count, so a setting cannot point the opener at a template.
  static std::optional<std::string> ShippedFile(const std::string& address);
  // "file:///..." for an absolute file, with everything but plain path characters escaped.
  static std::string FileUrl(const std::string& file);

  // True when the address was handed to the opener (or to the launcher below).
  static bool Open(const std::optional<std::string>& address);

  // Opens the document under a settings key. When no opener starts, the result names the file
  // (or the address) so the screen can tell the player where to read it.
  struct Outcome {
    bool opened = false;
    std::string where;  // the shipped file's path or the address; empty when the setting is unusable
  };
  static Outcome OpenDocument(const std::string& key);

  // Replaces the desktop launch (tests record the address). Empty = the default road.
  static inline std::function<bool(const std::string&)> launcher;
  // Whether the default road may start the opener: a real video driver is running.
  static bool DesktopAvailable();
  // Whether the desktop's opener program is on the search path: SDL_OpenURL reports success even
  // when it is missing, so this is asked first.
  static bool OpenerInstalled();
};
