/*
 * Looks texts up by the hash of their key and falls back to the key itself, so a caller gets
 * something to show even without a table. The formatting and combining variants all build on the
 * single-key GetText.
 */
#include "assetsystem/CTextManager.h"

#include "engine/Format.h"
#include "framework/LOG.h"
#include "framework/StringExtension.h"

std::string CTextManager::GetText(const std::string& key) const {
  if (key.empty()) return "";
  if (m_textMap) {
    std::string text;
    // An empty stored text is treated like a missing one and gives the key.
    if (m_textMap->TryGetValue(StringExtension::JavaHashCode(key), text) && !text.empty()) return text;
  }
  return key;
}

std::string CTextManager::GetText(const std::string& key, const std::vector<std::string>& args) const {
  // The lookup goes through the singleton when there is one, and through this object otherwise.
  CTextManager* self = Instance();
  std::string format = self ? self->GetText(key) : GetText(key);
  std::vector<engine::FormatArg> a(args.begin(), args.end());
  std::string why;
  if (auto s = engine::TryFormatArgs(format, a, &why)) return *s;
  // A text with a stray brace must not take the screen down with it.
  LOG::Error("text '" + key + "' cannot be formatted: " + why);
  return format;
}

// The parts are joined without a separator, and each falls back to its own key: "a" and "b"
// without texts give "ab".
std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2) const {
  return GetText(key1) + GetText(key2);
}

std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2,
                                         const std::string& key3) const {
  return GetText(key1) + GetText(key2) + GetText(key3);
}

std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3,
                                         const std::string& key4) const {
  return GetText(key1) + GetText(key2) + GetText(key3) + GetText(key4);
}

void CTextManager::SetLanguageCallBackHandler(const std::string& vStr) {
  LOG::Info("---------SetLanguageCallBackHandler-------->" + vStr);
}
