#pragma once
// Carries work from any thread to the game's main thread: host callbacks are posted here and run
// at the very start of the next frame, before input and every component.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class MainThreadQueue {
 public:
  static MainThreadQueue& Get();

  // Hooks the frame loop (once) and takes the calling thread as the main thread.
  void Install();
  bool IsMainThread() const;

  void Post(std::function<void()> fn);
  // Runs what was posted before this call; work posted while it runs waits for the next frame.
  // A task that raises is logged and the rest still run.
  size_t Drain();
  // True on the main thread while Drain runs the posted work.
  bool draining() const { return drainDepth_.load() > 0; }
  void Clear();

  // Order of the drain among the first phase's hooks: before everything else.
  static constexpr int kHookOrder = -1000000;

 private:
  MainThreadQueue() = default;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  int hookId_ = 0;
  std::atomic<int> drainDepth_{0};
};

}  // namespace host
