#pragma once
// Shared by the fuzz harnesses: the game's log lines stay out of the fuzzer's output, and a
// harness's inputs come in as text or bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace fuzzsupport {

inline void Quiet() {
  static const bool once = [] {
    engine::Logger::Get().SetEcho(false);
    engine::Logger::Get().SetCapacity(16);
    return true;
  }();
  (void)once;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

// A property the reader promises; a broken one stops the fuzzer with the input that broke it.
inline void Require(bool ok, const char* what) {
  if (!ok) {
    __builtin_fprintf(stderr, "fuzz: broken promise: %s\n", what);
    __builtin_trap();
  }
}

}  // namespace fuzzsupport
