#pragma once
// A step sequence for the hand-ticked routine scheduler: a coroutine that yields untyped values
// (nothing, a wait marker, or a nested step sequence to run first). Copies share one routine.
#include <any>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

class CStepSequence {
 public:
  struct promise_type {
    std::any current;
    std::exception_ptr error;
    CStepSequence get_return_object() {
      return CStepSequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class T>
    std::suspend_always yield_value(T&& value) {
      current = std::any(std::forward<T>(value));
      return {};
    }
    void return_void() { current.reset(); }
    void unhandled_exception() { error = std::current_exception(); }
  };

  CStepSequence() = default;

  // Runs to the next step; false once the sequence has ended. A failure inside a step is raised here.
  bool MoveNext() {
    if (!frame_ || frame_->handle.done()) return false;
    frame_->handle.resume();
    if (auto error = std::exchange(frame_->handle.promise().error, nullptr)) std::rethrow_exception(error);
    return !frame_->handle.done();
  }
  // The value of the last step; empty before the first and after the end.
  const std::any& Current() const {
    static const std::any none;
    return frame_ ? frame_->handle.promise().current : none;
  }
  explicit operator bool() const { return frame_ != nullptr; }

 private:
  struct Frame {
    std::coroutine_handle<promise_type> handle;
    explicit Frame(std::coroutine_handle<promise_type> h) : handle(h) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() {
      if (handle) handle.destroy();
    }
  };
  explicit CStepSequence(std::coroutine_handle<promise_type> h) : frame_(std::make_shared<Frame>(h)) {}
  std::shared_ptr<Frame> frame_;
};
