#pragma once
// Reply envelope of the story app's newer servers, read by the server test client.
#include <memory>
#include <string>

#include "legacy/StoryJson.h"

template <class T>
struct ResInfoReturn {
  int ErrorCode = 0;
  std::string Error;
  std::shared_ptr<T> Msg;
};
template <class T>
constexpr auto StoryFields(const ResInfoReturn<T>*) {
  using R = ResInfoReturn<T>;
  return std::tuple{StoryJson::F("ErrorCode", &R::ErrorCode),
                    StoryJson::F("Error", &R::Error),
                    StoryJson::F("Msg", &R::Msg)};
}
