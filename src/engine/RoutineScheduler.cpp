/*
 * Keeps the started routines in a list and resumes those whose wait is over. Start runs a routine
 * to its first wait, and later calls of Run check what each one waits for. Both go through Resume,
 * which clears the old wait before the routine can set a new one and logs an exception that
 * escaped it.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Component.h"
#include "engine/DueTime.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

std::shared_ptr<RoutineState> RoutineScheduler::Start(MonoBehaviour* host, std::shared_ptr<RoutineState> s) {
  s->host = Handle<MonoBehaviour>(host);
  routines_.push_back(s);
  Resume(s);
  return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  s->wait = RoutineState::Wait::None;
  s->child.reset();
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->error) {
    s->done = true;
    try {
      std::rethrow_exception(s->error);
    } catch (const std::exception& e) {
      Engine::Get().LogHookError(s->host.get(), "routine", e.what());
    } catch (...) {
      Engine::Get().LogHookError(s->host.get(), "routine", "unknown error");
    }
    s->error = nullptr;
  }
}

void RoutineScheduler::Run(bool endOfFrame) {
  // Routines started during this pass are appended beyond n and wait for the next one. Indexing
  // stays valid when the vector grows, where an iterator would not.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->done || s->stopped || s->running) continue;
    MonoBehaviour* host = s->host.get();
    if (!host || host->destroyPending()) {
      s->stopped = true;
      continue;
    }
    bool ready = false;
    using W = RoutineState::Wait;
    if (endOfFrame) {
      ready = s->wait == W::EndOfFrame;
    } else {
      switch (s->wait) {
        // A wait made in frame 7 is ready from frame 8 on.
        case W::Frame: ready = Time::frameCount() > s->frame; break;
        case W::Seconds: ready = Time::timeAsDouble() + kTimeEpsilon >= s->until; break;
        case W::Realtime: ready = Time::realtimeSinceStartupAsDouble() + kTimeEpsilon >= s->until; break;
        case W::Child: ready = !s->child || s->child->done || s->child->stopped; break;
        default: break;
      }
    }
    if (ready) Resume(s);
  }
  // A stopped routine that is still running stays listed, since dropping the last reference would
  // destroy the frame it executes in.
  std::erase_if(routines_, [](auto& s) { return (s->done || s->stopped) && !s->running; });
}

}  // namespace engine
