/*
 * Maps a language code to a name through a fixed table and remembers the result in one optional,
 * which SetCurrent writes and Current reads. Comparison is exact, case and underscore included, so
 * "en-US" matches nothing. No lock guards the shared value, so calls must not overlap across
 * threads.
 */
#include "rewards/LanguageLookup.h"

namespace {
std::optional<std::string>& current() {
  static std::optional<std::string> c;
  return c;
}
}  // namespace

const std::vector<LanguageLookup::Language>& LanguageLookup::Languages() {
  // Names are matched and handed out exactly as spelled here, so a respelled name changes what
  // callers receive.
  static const std::vector<Language> list = {
      {"Chinese", {"zh", "zh_CN", "zh_SG", "zh_Hans"}},
      {"English", {"en", "en_US", "en_GB", "en_AU", "en_CA", "en_IN", "en_NZ", "en_PH", "en_SG"}},
      {"Thailand", {"th", "th_TH"}},
      {"Hindi", {"hi", "hi_IN"}},
      {"Indonasia", {"id", "in", "id_ID", "in_ID"}},
      {"Portugunese", {"pt", "pt_BR", "pt_PT"}},
      {"Russian", {"ru", "ru_RU"}},
      {"Chinese_tw", {"zh_TW", "zh_HK", "zh_MO", "zh_Hant"}},
      {"Malay", {"ms", "ms_MY"}},
      {"Vietnamese", {"vi", "vi_VN"}},
      {"Spanish", {"es", "es_ES", "es_MX", "es_US", "es_AR", "es_CO"}},
      {"German", {"de", "de_DE", "de_AT", "de_CH"}},
      {"French", {"fr", "fr_FR", "fr_CA", "fr_BE", "fr_CH"}},
      {"Japanese", {"ja", "ja_JP"}},
      {"Korean", {"ko", "ko_KR"}},
      {"Arabic", {"ar", "ar_SA", "ar_EG", "ar_AE", "ar_MA", "ar_DZ"}},
  };
  return list;
}

std::optional<std::string> LanguageLookup::SetCurrent(const std::string& code) {
  const auto& list = Languages();
  current().reset();
  // Testing before decrementing lets the unsigned index reach 0 without wrapping. "zh_TW" stops at
  // "Chinese_tw", before "Chinese" is looked at.
  for (size_t i = list.size(); i-- > 0;) {
    const Language& l = list[i];
    bool match = l.name == code;
    for (size_t j = l.cultures.size(); !match && j-- > 0;) match = l.cultures[j] == code;
    if (match) {
      current() = l.name;
      break;
    }
  }
  return current();
}

const std::optional<std::string>& LanguageLookup::Current() { return current(); }
