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
class XlsxData;

class ResManager {
 public:
  // The player's language name and country and the table reader are kept by the phone-prize data
  // of the rewards, and the toast layer is a screen of the game: both sit above this library and
  // hand their part in from their wiring when they are linked. Without them the service knows no
  // language (English), no country and no tables (every text ""), and shows no toast.
  static inline std::string& (*playerLanguage)() = nullptr;
  static inline const std::optional<std::string>& (*playerCountry)() = nullptr;
  static inline XlsxData* (*tables)() = nullptr;
  // The open toast layer (an empty handle when it is not open), and its showing of a text.
  static inline engine::Handle<ToastUICtr> (*findToastLayer)() = nullptr;
  static inline void (*showToast)(const engine::Handle<ToastUICtr>& layer, const std::string& msg, float time) = nullptr;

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
