#pragma once
// The JSON utilities of the reward-report road: text to record and back through the shared JSON
// library, and the reply envelope {code, content}. A record type supplies from_json / to_json (or
// the NLOHMANN_DEFINE macros). Failures are logged and give nothing (or "").
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "framework/DateTime.h"
#include "framework/LOG.h"
#include "framework/TypeNames.h"
#include "rewards/APIstatEvent.h"
#include "rewards/JsonObject.h"
#include "rewards/eEntranceType.h"

class JsonHelper {
 public:
  // Hands the engine's colour on as plain text: a colour is read as the text of its token and
  // written as its text. It answers for no other type.
  class StringConverter {
   public:
    std::type_index dstType = typeid(engine::Color);

    bool CanConvert(std::type_index objectType) const { return objectType == dstType; }
    // The token's text (a string without its quotes, anything else as written); nothing when
    // there is no token or it is null.
    std::optional<std::string> ReadJson(const nlohmann::json* token) const;
    // The colour's text, or the text "null" when there is none.
    nlohmann::json WriteJson(const engine::Color* value) const;
    // "RGBA(r, g, b, a)" with three decimals.
    static std::string Text(const engine::Color& c);
  };

  enum class DateFormatHandling { IsoDateFormat, MicrosoftDateFormat };
  enum class NullValueHandling { Include, Ignore };
  enum class Converter { StringEnumConverter, ColorConverter, StringConverter };

  // What every JSON read and write of JsonHelper (and of the records that include it) follows.
  struct SerializerSettings {
    DateFormatHandling dateFormatHandling = DateFormatHandling::MicrosoftDateFormat;
    // Dates are written with this pattern; read back from it or from the "/Date(ms)/" form.
    std::string DateFormatString = "yyyy-MM-dd HH:mm:ss";
    NullValueHandling nullValueHandling = NullValueHandling::Ignore;
    // Asked in this order; the first that takes a type handles it.
    std::vector<Converter> Converters = {Converter::StringEnumConverter, Converter::ColorConverter,
                                         Converter::StringConverter};
    StringConverter stringConverter;
  };

  // Installed on first use and kept for the life of the program.
  static const SerializerSettings& DefaultSettings();

  template <class T>
  static std::optional<T> JsonToObject(const std::string& json) {
    try {
      return nlohmann::json::parse(json).get<T>();
    } catch (const std::exception& e) {
      Log::Error("解析json错误:type=" + FullTypeName<T>() + ",json=" + json);
      Log::Error(e.what());
      return std::nullopt;
    }
  }

  // The same for text that must not reach the log (a decrypted reply): a failure names only its
  // length. The library's message is left out too, since it may quote the text.
  template <class T>
  static std::optional<T> SecretJsonToObject(const std::string& json) {
    try {
      return nlohmann::json::parse(json).get<T>();
    } catch (const std::exception&) {
      Log::Error("解析json错误:type=" + FullTypeName<T>() + ",json=(" + std::to_string(json.size()) + " bytes)");
      return std::nullopt;
    }
  }

  // Null members are left out, at every depth.
  template <class T>
  static std::string ObjectToJson(const T& o) {
    try {
      // Built into a finished value: a writer that throws half-way would leak a value still
      // under construction.
      nlohmann::json j;
      nlohmann::adl_serializer<T>::to_json(j, o);
      if (DefaultSettings().nullValueHandling == NullValueHandling::Ignore) DropNulls(j);
      return j.dump();
    } catch (const std::exception& e) {
      Log::Error("json序列化错误:object=" + FullTypeName<T>());
      Log::Error(e.what());
      return "";
    }
  }

  // The reply envelope. The code is read from the text of "code", so 20000 and "20000" both read
  // 20000; the content is the text of "content" (a string without its quotes).
  static std::optional<JsonObject> JsonToJObject(const std::string& json);

 private:
  static void DropNulls(nlohmann::json& j);
};

// Dates as the settings above write and read them.
template <>
struct nlohmann::adl_serializer<DateTime> {
  static void to_json(nlohmann::json& j, const DateTime& d);
  // Raises on a text that is neither form, so JsonToObject logs it and gives nothing.
  static void from_json(const nlohmann::json& j, DateTime& d);
};

// Colours as an object of their four channels; a missing alpha reads as opaque.
template <>
struct nlohmann::adl_serializer<engine::Color> {
  static void to_json(nlohmann::json& j, const engine::Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
  static void from_json(const nlohmann::json& j, engine::Color& c) {
    c = engine::Color(j.at("r").get<float>(), j.at("g").get<float>(), j.at("b").get<float>(), j.value("a", 1.f));
  }
};

// The analytics and advertisement-entrance enumerations travel by name; a number in range is
// read as well, a name or number outside the table is refused.
template <class E>
struct JsonEnumNames;
template <>
struct JsonEnumNames<APIstatEvent> {
  static constexpr int count = 25;
};
template <>
struct JsonEnumNames<eEntranceType> {
  static constexpr int count = 7;
};

template <class E>
struct nlohmann::adl_serializer<E, std::enable_if_t<std::is_enum_v<E> && (JsonEnumNames<E>::count > 0)>> {
  static void to_json(nlohmann::json& j, const E& e) {
    const std::string name = ToString(e);
    if (name.empty()) throw std::invalid_argument("enumeration value outside its table: " + std::to_string(static_cast<int>(e)));
    j = name;
  }
  static void from_json(const nlohmann::json& j, E& e) {
    if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if (v < 0 || v >= JsonEnumNames<E>::count) throw std::invalid_argument("enumeration value outside its table");
      e = static_cast<E>(v);
      return;
    }
    const std::string name = j.get<std::string>();
    for (int v = 0; v < JsonEnumNames<E>::count; ++v)
      if (ToString(static_cast<E>(v)) == name) {
        e = static_cast<E>(v);
        return;
      }
    throw std::invalid_argument("no enumeration value is named " + name);
  }
};
