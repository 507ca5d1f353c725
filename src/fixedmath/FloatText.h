#pragma once
// The shortest text that reads back as the same float ("57", "0.001", "1e-05").
#include <charconv>
#include <string>

namespace GameLogic {

inline std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace GameLogic
