#pragma once
// The JSON utilities of the reward-report road: text to record and back through the shared JSON
// library, and the reply envelope {code, content}. A record type supplies from_json / to_json (or
// the NLOHMANN_DEFINE macros). Failures are logged and give nothing (or "").
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/TypeNames.h"
#include "rewards/JsonObject.h"

class JsonHelper {
 public:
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
      nlohmann::json j = o;
      DropNulls(j);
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
