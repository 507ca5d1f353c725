#pragma once
// The reply envelope of the reward-report server: a status code and, on success, the Base64 text
// of the DES-encrypted reply record.
#include <string>

struct JsonObject {
  static constexpr int kSuccess = 20000;
  int code = 0;
  std::string content;
};
