/*
 * Stamps a pressed key with the next frame's number: pressed in frame 41, it reads down throughout
 * 42.
 */
#include "engine/Input.h"

#include "engine/Time.h"

namespace engine {

void Input::PressKey(int32_t key) { pressedFor_[key] = Time::frameCount() + 1; }

bool Input::GetKeyDown(int32_t key) {
  auto it = pressedFor_.find(key);
  return it != pressedFor_.end() && it->second == Time::frameCount();
}

}  // namespace engine
