#pragma once
// The second text table, keyed by the hash of a text key. Start-up creates it, but no language
// file ever fills it, so every key stands for itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CSingleton.h"
#include "framework/DictionaryView.h"

class CTextManager : public CSingleton<CTextManager> {
 public:
  std::string GetText(const std::string& key) const;
  // The key's text used as a "{0}" format; a text the arguments cannot fill is given unformatted.
  std::string GetText(const std::string& key, const std::vector<std::string>& args) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3,
                             const std::string& key4) const;
  bool IsTextLoaded() const { return m_textMap != nullptr; }
  void LoadTextDefault() { mLanguageType = "en_us"; }
  void SetLanguageCallBackHandler(const std::string& vStr);

  const std::optional<std::string>& LanguageType() const { return mLanguageType; }
  void set_LanguageType(std::optional<std::string> v) { mLanguageType = std::move(v); }

 private:
  std::unique_ptr<DictionaryView<int32_t, std::string>> m_textMap;
  std::string m_lastLanguageType;
  std::optional<std::string> mLanguageType;
};
