#pragma once
// The game's list of languages with their culture codes: how a host language code ("en_US",
// "zh_TW") becomes one of the language names the text tables are keyed by.
#include <optional>
#include <string>
#include <vector>

class LanguageLookup {
 public:
  struct Language {
    std::string name;
    std::vector<std::string> cultures;
  };
  static const std::vector<Language>& Languages();

  // Searches from the last language to the first, by name or by one of its culture codes (also
  // last to first); the match becomes the current language. Nothing matched leaves none current.
  static std::optional<std::string> SetCurrent(const std::string& code);
  static const std::optional<std::string>& Current();
};
