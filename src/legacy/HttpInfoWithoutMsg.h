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
void from_json(const nlohmann::json& j, HttpInfoWithoutMsg<T>& r) {
  StoryJson::Read(j, "code", r.code);
  StoryJson::Read(j, "data", r.data);
}
