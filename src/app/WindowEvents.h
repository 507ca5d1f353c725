#pragma once
// The window's minimise, hide, restore and focus changes as the game's pause and focus: each
// change reaches the engine once, in the order the window reports them.
#include <SDL.h>

namespace app {

class WindowEvents {
 public:
  void Handle(const SDL_WindowEvent& ev);
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

 private:
  bool paused_ = false;
  bool focused_ = false;
  bool exposed_ = false;
};

}  // namespace app
