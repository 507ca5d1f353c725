/*
 * Reduces window events to pause and focus messages, sent only when the remembered state changes.
 * Pause and focus are tracked apart, so losing focus alone does not pause.
 */
#include "app/WindowEvents.h"

#include "engine/Engine.h"

namespace app {

void WindowEvents::Handle(const SDL_WindowEvent& ev) {
  switch (ev.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // X11 hides and shows a new window once before its first picture: that is no pause.
      if (exposed_ && !paused_) {
        paused_ = true;
        engine::Engine::Get().SendPause(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Minimised then hidden pauses once, and the first event that brings the window back
      // resumes; a second finds paused_ already false.
      if (paused_) {
        paused_ = false;
        engine::Engine::Get().SendPause(false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      const bool focused = ev.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Starts as unfocused, so a loss before the first gain sends nothing.
      if (focused != focused_) {
        focused_ = focused;
        engine::Engine::Get().SendFocus(focused);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace app
