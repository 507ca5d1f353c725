#pragma once
// Reply envelope without a message text (the address lookup answers with it).
#include <memory>

#include "legacy/StoryJson.h"

template <class T>
struct HttpInfoWithoutMsg {
  int code = 0;
  std::shared_ptr<T> data;
};
template <class T>
constexpr auto StoryFields(const HttpInfoWithoutMsg<T>*) {
  using R = HttpInfoWithoutMsg<T>;
  return std::tuple{StoryJson::F("code", &R::code),
                    StoryJson::F("data", &R::data)};
}
