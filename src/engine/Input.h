#pragma once
// Keyboard keys as the frame sees them: a key pressed between two frames reads as "went down" for
// the whole of the next frame. The desktop program feeds it from its window events; tests press
// keys directly.
#include <cstdint>
#include <map>

namespace engine {

class Input {
 public:
  // Key codes are SDL key codes, which for letters are the lower-case ASCII letter.
  static void PressKey(int32_t key);
  static bool GetKeyDown(int32_t key);
  static void Clear() { pressedFor_.clear(); }

 private:
  static inline std::map<int32_t, int64_t> pressedFor_;  // key -> frame it counts for
};

}  // namespace engine
