/*
 * Turns each co_await inside a routine into a wait recorded on its RoutineState, which the
 * scheduler reads to decide when to resume. An await_transform overload fixes the kind and due
 * time, and await_suspend then copies them into the state. Release hands the frame from the
 * Routine to that state, so one owner destroys it.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace engine {

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
  state->wait = kind;
  state->until = until;
  state->frame = Time::frameCount();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {state, RoutineState::Wait::Frame, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  return {state, RoutineState::Wait::EndOfFrame, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // The due time is fixed when the wait begins: 0.5 seconds awaited at time 2.0 gives 2.5.
  return {state, RoutineState::Wait::Seconds, Time::timeAsDouble() + w.seconds};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return {state, RoutineState::Wait::Realtime, Time::realtimeSinceStartupAsDouble() + w.seconds};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  RoutineState* self = state;
  MonoBehaviour* host = self->host.get();
  if (!host) return {self, nullptr};
  Coroutine c = host->StartCoroutine(std::move(r));
  return {self, c.state()};
}

std::shared_ptr<RoutineState> Routine::Release() {
  if (!h_) return nullptr;
  // The promise's own reference becomes the state's; the state now owns the frame.
  std::shared_ptr<RoutineState> s = std::move(h_.promise().owned);
  s->handle = h_;
  // Cleared so that the Routine's destructor leaves the frame alone.
  h_ = nullptr;
  return s;
}

}  // namespace engine
