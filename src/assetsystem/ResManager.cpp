#include "assetsystem/ResManager.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <concepts>

#include "assetsystem/ArabicShaper.h"
#include "assetsystem/LoadSpriteHelper.h"
#include "assetsystem/TextKeys.h"
#include "assetsystem/XlsxData.h"
#include "engine/Engine.h"
#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"
#include "game/ToastUICtr.h"
#include "game/UIFormName.h"
#include "rewards/phone/PhoneModuieData.h"
#include "uiframework/CUIManager.h"

namespace {
// The toast layer through the form manager's look-up of open forms; while the form manager offers
// none, the open layer is found among the live components.
template <class M>
ToastUICtr* FindToastLayer(M* ui) {
  if constexpr (requires {
                  { ui->template GetForm<ToastUICtr>(std::string()) } -> std::convertible_to<ToastUICtr*>;
                }) {
    return ui ? ui->template GetForm<ToastUICtr>(UIFormName::Canvas_ToastUI) : nullptr;
  } else {
    return engine::Engine::Get().FindObjectOfType<ToastUICtr>();
  }
}

const TextKeys::Language* FindLanguage(const std::string& language) {
  for (const auto& l : TextKeys::kLanguages)
    if (l.name == language) return &l;
  Log::Info("没找到这个语言，默认使用英语");
  return nullptr;
}
}  // namespace

std::shared_ptr<engine::Font> ResManager::ArialFont() {
  static std::shared_ptr<engine::Font> font;
  if (!font) font = engine::ResourceStore::Get().LoadFont("Arial.ttf");
  return font;
}

std::string ResManager::CurrentLanguage() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  if (data.language.empty()) data.language = "English";
  return data.language;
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
  mylanguage = PhoneModuieData::Instance().GetXlsxData().GetLanguageTableById(id);
  if (!mylanguage) return "";
  std::string text = Print_VariablesOf(*mylanguage, name);
  return language == "Arabic" ? ArabicShaper::Shape(text) : text;
}

std::string ResManager::GetTolvarinStringById(int id, engine::Text* mytext, int) {
  const std::string language = CurrentLanguage();
  const std::string column = LanguageColumn(language);
  std::string text;
  if (const t_ParvenselLanguage* row = PhoneModuieData::Instance().GetXlsxData().GetTolvarinTableById(id))
    text = Print_VariablesOf(*row, column);
  if (language == "Arabic") text = ArabicShaper::Shape(text);
  if (mytext && std::find(UseArialFont.begin(), UseArialFont.end(), language) != UseArialFont.end()) {
    mytext->set_font(ArialFont());
    mytext->set_fontStyle(engine::FontStyle::Bold);
  }
  return text;
}

void ResManager::ToastShow(const std::string& msg) {
  if (!toastUICtr) {
    CUIManager* ui = CUIManager::HasInstance() ? CUIManager::Instance() : nullptr;
    ToastUICtr* found = FindToastLayer(ui);
    toastUICtr = engine::Handle<ToastUICtr>(found);
  }
  if (!toastUICtr) return;
  toastUICtr->ShowToast(msg, 1.5f);
}

std::shared_ptr<engine::Sprite> ResManager::LoadSprit(const std::string& atlName, const std::string& spriteName) {
  return LoadSpriteHelper::LoadSprite(atlName, spriteName + ".png");
}

std::shared_ptr<engine::Sprite> ResManager::ResSprite(const std::string& spriteName, const std::string& atlasName) {
  engine::ResourceStore& store = engine::ResourceStore::Get();
  const std::string path = "Atlas/" + atlasName;
  std::shared_ptr<engine::SpriteAtlas> atlas = store.Exists(path, {".png"}) ? store.LoadAtlas(path) : nullptr;
  std::shared_ptr<engine::Sprite> s = atlas ? atlas->GetSprite(spriteName) : nullptr;
  if (!s) Log::Error("==图集中没有这个图片 = " + spriteName);
  return s;
}

std::shared_ptr<engine::TextAsset> ResManager::LoadText(const std::string& path) {
  return engine::ResourceStore::Get().LoadText(path);
}

std::optional<t_ExchangeRate> ResManager::GetExchangeRate() {
  if (myExchangeRate) return myExchangeRate;
  std::string country = PhoneModuieData::Instance().CountryStr.value_or("");
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  XlsxData& tables = PhoneModuieData::Instance().GetXlsxData();
  // A missing country matches no row (no row has an empty code worth matching).
  const bool hasCountry = PhoneModuieData::Instance().CountryStr.has_value();
  for (int id = 1;; ++id) {
    const t_ExchangeRate* row = tables.GetExchangeRateTableById(id);
    if (!row) break;
    if (hasCountry && row->countrycode() == country) {
      myExchangeRate = *row;
      return myExchangeRate;
    }
  }
  if (const t_ExchangeRate* fallback = tables.GetExchangeRateTableById(57)) myExchangeRate = *fallback;
  return myExchangeRate;
}
