/*
 * Looks texts up in two tables laid out in opposite ways and prepares them for the player's
 * language. A lookup starts from CurrentLanguage, turns that name into a row id or a column
 * through FindLanguage, reads the cell by reflection in Print_VariablesOf and shapes the result
 * for Arabic. Tables, language, country and toast layer come in through function pointers that are
 * tested before use, so the service also runs with none of them set.
 */
#include "assetsystem/ResManager.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>

#include "assetsystem/ArabicShaper.h"
#include "assetsystem/LoadSpriteHelper.h"
#include "assetsystem/TextKeys.h"
#include "assetsystem/XlsxData.h"
#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"

namespace {
const TextKeys::Language* FindLanguage(const std::string& language) {
  for (const auto& l : TextKeys::kLanguages)
    if (l.name == language) return &l;
  Log::Info("没找到这个语言，默认使用英语");
  return nullptr;
}
}  // namespace

std::shared_ptr<engine::Font> ResManager::ArialFont() {
  static std::shared_ptr<engine::Font> font;
  // A load that gave null is tried again at the next call; only a font that was found is kept.
  if (!font) font = engine::ResourceStore::Get().LoadFont("Arial.ttf");
  return font;
}

std::string ResManager::CurrentLanguage() {
  if (!playerLanguage) return "English";
  std::string& language = playerLanguage();
  if (language.empty()) language = "English";
  return language;
}

int ResManager::LanguageId(const std::string& language) {
  const auto* l = FindLanguage(language);
  return l ? l->languageId : 2;
}

std::string ResManager::LanguageColumn(const std::string& language) {
  const auto* l = FindLanguage(language);
  return std::string(l ? l->column : "English");
}

std::string ResManager::Print_VariablesOf(const google::protobuf::Message& t, const std::string& name) {
  // The column is found by name at run time, so a language name or text key can choose it. An
  // int32 column holding 7 gives "7"; a repeated column or one of another type, such as a bool,
  // gives "".
  const auto* field = t.GetDescriptor()->FindFieldByName(name);
  if (!field || field->is_repeated()) return "";
  const auto* refl = t.GetReflection();
  switch (field->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_STRING: return refl->GetString(t, field);
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32: return std::to_string(refl->GetInt32(t, field));
    case google::protobuf::FieldDescriptor::CPPTYPE_INT64: return std::to_string(refl->GetInt64(t, field));
    default: return "";
  }
}

std::string ResManager::GetTextById(const std::string& name) {
  const std::string language = CurrentLanguage();
  const int id = LanguageId(language);
  XlsxData* reader = tables ? tables() : nullptr;
  // Here the language picks the row and the key picks the column; GetTolvarinStringById does the
  // reverse. The pointer is replaced on every call and becomes null when the reader or the row is
  // missing.
  mylanguage = reader ? reader->GetLanguageTableById(id) : nullptr;
  if (!mylanguage) return "";
  std::string text = Print_VariablesOf(*mylanguage, name);
  return language == "Arabic" ? ArabicShaper::Shape(text) : text;
}

std::string ResManager::GetTolvarinStringById(int id, engine::Text* mytext, int) {
  const std::string language = CurrentLanguage();
  const std::string column = LanguageColumn(language);
  std::string text;
  XlsxData* reader = tables ? tables() : nullptr;
  if (const t_ParvenselLanguage* row = reader ? reader->GetTolvarinTableById(id) : nullptr)
    text = Print_VariablesOf(*row, column);
  if (language == "Arabic") text = ArabicShaper::Shape(text);
  // The font is set even when the text came out empty. For a language outside the list the text
  // keeps whatever font and style it had, so nothing here undoes an earlier switch to Arial.
  if (mytext && std::find(UseArialFont.begin(), UseArialFont.end(), language) != UseArialFont.end()) {
    mytext->set_font(ArialFont());
    mytext->set_fontStyle(engine::FontStyle::Bold);
  }
  return text;
}

void ResManager::ToastShow(const std::string& msg) {
  // The layer is looked up only while the kept handle tests empty; one found earlier is used
  // again.
  if (!toastUICtr && findToastLayer) toastUICtr = findToastLayer();
  if (!toastUICtr || !showToast) return;
  showToast(toastUICtr, msg, 1.5f);
}

std::shared_ptr<engine::Sprite> ResManager::LoadSprit(const std::string& atlName, const std::string& spriteName) {
  return LoadSpriteHelper::LoadSprite(atlName, spriteName + ".png");
}

std::shared_ptr<engine::Sprite> ResManager::ResSprite(const std::string& spriteName, const std::string& atlasName) {
  engine::ResourceStore& store = engine::ResourceStore::Get();
  const std::string path = "Atlas/" + atlasName;
  std::shared_ptr<engine::SpriteAtlas> atlas = store.Exists(path, {".png"}) ? store.LoadAtlas(path) : nullptr;
  std::shared_ptr<engine::Sprite> s = atlas ? atlas->GetSprite(spriteName) : nullptr;
  // A missing atlas and a missing sprite end in the same line, which names only the sprite.
  if (!s) Log::Error("==图集中没有这个图片 = " + spriteName);
  return s;
}

std::shared_ptr<engine::TextAsset> ResManager::LoadText(const std::string& path) {
  return engine::ResourceStore::Get().LoadText(path);
}

std::optional<t_ExchangeRate> ResManager::GetExchangeRate() {
  // The first row found is kept for the rest of the run, so a later change of country does not
  // alter the answer.
  if (myExchangeRate) return myExchangeRate;
  XlsxData* reader = tables ? tables() : nullptr;
  if (!reader) return myExchangeRate;
  // Used when no country source is set; the reference below binds to it, so it must live as long
  // as the function.
  const std::optional<std::string> noCountry;
  const std::optional<std::string>& countryStr = playerCountry ? playerCountry() : noCountry;
  std::string country = countryStr.value_or("");
  // Only the player's code is raised to upper case ("us" becomes "US"), so the codes in the table
  // must be upper case already to match.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // A missing country matches no row (no row has an empty code worth matching).
  const bool hasCountry = countryStr.has_value();
  // Ids must run from 1 without a gap, because the first missing id ends the search: with rows 1,
  // 2 and 4, row 4 is never compared.
  for (int id = 1;; ++id) {
    const t_ExchangeRate* row = reader->GetExchangeRateTableById(id);
    if (!row) break;
    if (hasCountry && row->countrycode() == country) {
      myExchangeRate = *row;
      return myExchangeRate;
    }
  }
  // Row 57 serves a player whose country is missing or unmatched, and is kept like a match. If it
  // is absent too, the result stays empty and the next call searches again.
  if (const t_ExchangeRate* fallback = reader->GetExchangeRateTableById(57)) myExchangeRate = *fallback;
  return myExchangeRate;
}
