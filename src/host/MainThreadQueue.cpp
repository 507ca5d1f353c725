/*
 * Collects tasks from any thread under a mutex and runs them in posting order from a hook in the
 * frame's input phase. Install must be called for that hook to exist; until then posted tasks
 * wait.
 */
#include "host/MainThreadQueue.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace host {

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Install() {
  {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
  }
  // A repeated call still updates the main thread above, but adds no second hook.
  if (hookId_ != 0) return;
  // The input phase runs once every frame; the fixed phase may run zero times.
  hookId_ = engine::Engine::Get().AddHook(engine::FramePhase::Input, [this] { Drain(); }, kHookOrder);
}

bool MainThreadQueue::IsMainThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == mainThread_;
}

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets the tasks run without the lock, so a task may call Post without deadlocking.
    batch.swap(tasks_);
  }
  // A counter, not a flag, keeps draining() true if a task calls Drain itself.
  ++drainDepth_;
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("host callback failed: ") + e.what());
    } catch (...) {
      engine::Debug::LogError("host callback failed");
    }
  }
  --drainDepth_;
  return batch.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  tasks_.clear();
}

}  // namespace host
