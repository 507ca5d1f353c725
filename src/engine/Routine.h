#pragma once
// Routines: coroutines hosted on a component that wait for frames, seconds, the end of the frame
// or other routines. A routine stops when its host is destroyed or its object deactivated.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class MonoBehaviour;

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitForSecondsRealtime {
  float seconds = 0;
};

struct RoutineState {
  enum class Wait { None, Frame, Seconds, Realtime, EndOfFrame, Child };
  std::coroutine_handle<> handle;
  Wait wait = Wait::None;
  double until = 0;
  long long frame = 0;
  std::shared_ptr<RoutineState> child;
  Handle<MonoBehaviour> host;
  bool done = false;
  bool stopped = false;
  bool running = false;
  std::exception_ptr error;
  ~RoutineState();
};

// A started routine; can be awaited by another routine or stopped through its host.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const { return !state_ || state_->done || state_->stopped; }
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    RoutineState* state;
    RoutineState::Wait kind;
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    RoutineState* state;
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept { return !child || child->done || child->stopped; }
    void await_suspend(std::coroutine_handle<>) noexcept {
      state->wait = RoutineState::Wait::Child;
      state->child = child;
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // Owned here until the routine starts; then the state owns the frame and this is empty.
    std::shared_ptr<RoutineState> owned = std::make_shared<RoutineState>();
    RoutineState* state = owned.get();
    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      state->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { state->error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    ChildAwaiter await_transform(const Coroutine& c) { return {state, c.state()}; }
    // A nested routine starts on the same host and is awaited.
    ChildAwaiter await_transform(Routine&& r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine frame over to a state that owns it from now on.
  std::shared_ptr<RoutineState> Release();

 private:
  explicit Routine(handle_type h) : h_(h) {}
  handle_type h_{};
};

}  // namespace engine
