#pragma once
// A second JSON utility of the reward-report road: a run of records, written without the list's
// brackets, read as a list; and a record written as indented JSON. Nothing calls it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/TypeNames.h"

class JsonOrClass {
 public:
  template <class T>
  std::optional<std::vector<T>> JsonToClass(const std::string& strRes) const {
    try {
      return nlohmann::json::parse("[" + strRes + "]").get<std::vector<T>>();
    } catch (const std::exception&) {
      Log::Error("JsonToClass: " + FullTypeName<T>() + " 解析失败, 长度 " + std::to_string(strRes.size()));
      return std::nullopt;
    }
  }

  // What would be sent is not logged, only how long it is.
  template <class T>
  std::string ClassToJson(const T& My_Mobile) const {
    const std::string text = nlohmann::json(My_Mobile).dump(2);
    Log::Info("发送的Json:(" + std::to_string(text.size()) + " bytes)");
    return text;
  }
};
