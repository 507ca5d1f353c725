#pragma once
// The story app's usual reply envelope: a code, a message and the reply's record.
#include <memory>
#include <string>

#include "legacy/StoryJson.h"

template <class T>
struct HttpInfoReturn {
  int code = 0;
  std::string msg;
  std::shared_ptr<T> data;
};
template <class T>
constexpr auto StoryFields(const HttpInfoReturn<T>*) {
  using R = HttpInfoReturn<T>;
  return std::tuple{StoryJson::F("code", &R::code),
                    StoryJson::F("msg", &R::msg),
                    StoryJson::F("data", &R::data)};
}
