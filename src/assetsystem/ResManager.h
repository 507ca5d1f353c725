#pragma once
// The text service: every text the player reads, in the player's language. Text keys are columns
// of t_Language (one row per language); text ids are rows of t_ParvenselLanguage (one column per
// language). Arabic comes back shaped; nine languages switch a text to the built-in Arial in bold.
// It also shows toasts, hands out sprites and picks the exchange-rate row.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "engine/Object.h"
#include "engine/assets/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Text.h"
#include "tables.pb.h"

class ToastUICtr;

class ResManager {
 public:
  static inline const t_Language* mylanguage = nullptr;
  static inline engine::Handle<ToastUICtr> toastUICtr;
  static inline std::optional<t_ExchangeRate> myExchangeRate;
  static inline const std::vector<std::string> UseArialFont = {"Chinese",    "Chinese_tw", "Thailand",
                                                               "Hindi",      "Russian",    "Vietnamese",
                                                               "Portuguese", "Indonasia",  "Malay"};
  static std::shared_ptr<engine::Font> ArialFont();

  // The player's language name; an empty one becomes "English" (and is written back).
  static std::string CurrentLanguage();

  // The text of key `name` (a t_Language column) in the player's language; "" when there is none.
  static std::string GetTextById(const std::string& name);
  // The text of id `id`; with a text given and a language of UseArialFont, sets that text's font
  // to Arial bold. fontType is not read.
  static std::string GetTolvarinStringById(int id, engine::Text* mytext, int fontType);
  // Shows msg for 1.5 s on the toast layer; nothing when the layer is not open.
  static void ToastShow(const std::string& msg);
  static std::shared_ptr<engine::Sprite> LoadSprit(const std::string& atlName, const std::string& spriteName);
  // The sprite of the engine atlas "Atlas/<atlasName>"; a miss logs "==图集中没有这个图片 = ".
  static std::shared_ptr<engine::Sprite> ResSprite(const std::string& spriteName, const std::string& atlasName);
  static std::shared_ptr<engine::TextAsset> LoadText(const std::string& path);
  static std::optional<t_ExchangeRate> GetExchangeRate();
  // The column `name` of a row as text ("id" included); "" for no such column.
  static std::string Print_VariablesOf(const google::protobuf::Message& t, const std::string& name);

  // The language's row in t_Language and column in t_ParvenselLanguage; English for an unknown
  // name, after the info line.
  static int LanguageId(const std::string& language);
  static std::string LanguageColumn(const std::string& language);
};
