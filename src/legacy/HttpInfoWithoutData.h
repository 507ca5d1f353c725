#pragma once
// Reply envelope whose data is a plain text.
#include <string>

#include "legacy/StoryJson.h"

struct HttpInfoWithoutData {
  int code = 0;
  std::string msg;
  std::string data;
};
constexpr auto StoryFields(const HttpInfoWithoutData*) {
  using R = HttpInfoWithoutData;
  return std::tuple{StoryJson::F("code", &R::code),
                    StoryJson::F("msg", &R::msg),
                    StoryJson::F("data", &R::data)};
}
