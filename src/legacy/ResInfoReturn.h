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
void from_json(const nlohmann::json& j, ResInfoReturn<T>& r) {
  StoryJson::Read(j, "ErrorCode", r.ErrorCode);
  StoryJson::Read(j, "Error", r.Error);
  StoryJson::Read(j, "Msg", r.Msg);
}
