#pragma once
// Text to record through the shared JSON reader. A record type supplies from_json (or the
// NLOHMANN_DEFINE macros); a parse failure is logged and gives nothing.
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/TypeNames.h"

class JsonHelper {
 public:
  template <class T>
  static std::optional<T> JsonToObject(const std::string& json) {
    try {
      return nlohmann::json::parse(json).get<T>();
    } catch (const std::exception& e) {
      // Only table texts pass through here; never hand it secret text.
      Log::Error("解析json错误:type=" + FullTypeName<T>() + ",json=" + json);
      Log::Error(e.what());
      return std::nullopt;
    }
  }
};
