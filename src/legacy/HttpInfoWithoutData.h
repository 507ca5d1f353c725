#pragma once
// Reply envelope whose data is a plain text.
#include <string>

#include "legacy/StoryJson.h"

struct HttpInfoWithoutData {
  int code = 0;
  std::string msg;
  std::string data;
};
inline void from_json(const nlohmann::json& j, HttpInfoWithoutData& r) {
  StoryJson::Read(j, "code", r.code);
  StoryJson::Read(j, "msg", r.msg);
  StoryJson::Read(j, "data", r.data);
}
