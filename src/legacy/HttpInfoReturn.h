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
void from_json(const nlohmann::json& j, HttpInfoReturn<T>& r) {
  StoryJson::Read(j, "code", r.code);
  StoryJson::Read(j, "msg", r.msg);
  StoryJson::Read(j, "data", r.data);
}
