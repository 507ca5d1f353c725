#include "framework/LoomUtil.h"

#include <chrono>
#include <deque>
#include <exception>
#include <stop_token>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/LOG.h"

namespace {

// Due times are float seconds; a due time this close to the clock counts as reached.
constexpr double kTimeEpsilon = 1e-5;

// The worker threads behind RunAsync: started on demand, never more than LoomUtil::maxThreads, and
// joined when the program ends.
class WorkerPool {
 public:
  static WorkerPool& Get() {
    static WorkerPool pool;
    return pool;
  }
  void Post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
      // Every job waiting must have a thread that will take it: a job that waits for another
      // job to start would otherwise wait for ever.
      if (jobs_.size() > idle_ && threads_.size() < static_cast<size_t>(LoomUtil::maxThreads))
        threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
    ready_.notify_one();
  }
  ~WorkerPool() {
    std::vector<std::jthread> threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threads.swap(threads_);
    }
    for (auto& t : threads) t.request_stop();
    ready_.notify_all();
  }

 private:
  void Work(std::stop_token stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [&] { return stop.stop_requested() || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  size_t idle_ = 0;
  std::vector<std::jthread> threads_;
};

// Wakes RunAsync callers waiting for a place as soon as a job ends.
std::mutex g_placeLock;
std::condition_variable g_placeFreed;

}  // namespace

std::shared_ptr<LoomUtil::Queues> LoomUtil::CurrentQueues() {
  std::lock_guard<std::mutex> lock(s_currentLock);
  return s_current;
}

double LoomUtil::Now() { return OnMainThread() ? engine::Time::timeAsDouble() : s_gameClock.load(); }

LoomUtil* LoomUtil::Current() {
  Initialize();
  return OnMainThread() ? _current.get() : nullptr;
}

void LoomUtil::Initialize() {
  if (!OnMainThread() || initialized.load() || !engine::Application::isPlaying) return;
  initialized = true;
  engine::GameObject* go = engine::GameObject::Create("LoomUtil");
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<LoomUtil>();
}

void LoomUtil::QueueOnMainThread(const QueueAction& action, const std::any& param) {
  QueueOnMainThread(action, param, 0.f);
}

void LoomUtil::QueueOnMainThread(const QueueAction& action, const std::any& param, float time) {
  if (OnMainThread()) Initialize();
  std::shared_ptr<Queues> q = CurrentQueues();
  if (!q) {
    // Only the main thread can make the component; work handed in before it exists has nowhere to run.
    LOG::Error("LoomUtil: no main-thread queue yet, the action is dropped", false);
    return;
  }
  if (time != 0) {
    std::lock_guard<std::mutex> lock(q->delayedLock);
    q->_delayed.push_back({Now() + time, action, param});
  } else {
    std::lock_guard<std::mutex> lock(q->actionsLock);
    q->_actions.push_back({action, param});
  }
}

void LoomUtil::RunAsync(const std::function<void()>& action) {
  Initialize();
  {
    // Taking a place is one step under the lock; a freed place wakes the waiters at once, and the
    // 100 ms bound keeps the old polling rhythm should a wake-up ever be missed.
    std::unique_lock<std::mutex> lock(g_placeLock);
    while (numThreads.load() >= maxThreads) g_placeFreed.wait_for(lock, std::chrono::milliseconds(100));
    ++numThreads;
  }
  WorkerPool::Get().Post([action] { RunAction(action); });
}

void LoomUtil::RunAction(const std::function<void()>& action) {
  try {
    if (action) action();
  } catch (...) {
    // A worker's failure is its own business; the place is given back in every case.
  }
  {
    std::lock_guard<std::mutex> lock(g_placeLock);
    --numThreads;
  }
  g_placeFreed.notify_all();
}

size_t LoomUtil::PendingActions() {
  std::shared_ptr<Queues> q = CurrentQueues();
  if (!q) return 0;
  std::lock_guard<std::mutex> lock(q->actionsLock);
  return q->_actions.size();
}

size_t LoomUtil::PendingDelayed() {
  std::shared_ptr<Queues> q = CurrentQueues();
  if (!q) return 0;
  std::lock_guard<std::mutex> lock(q->delayedLock);
  return q->_delayed.size();
}

void LoomUtil::OnCreate() {
  s_gameClock = engine::Time::timeAsDouble();
  {
    std::lock_guard<std::mutex> lock(s_currentLock);
    s_current = queues_;
  }
  _current = engine::Handle<LoomUtil>(this);
  initialized = true;
}

template <class Item>
void LoomUtil::RunBatch(std::vector<Item>& batch) {
  // One failing action must not take the rest of the batch with it: those were handed in by
  // other threads that have no other way to get them run.
  for (Item& item : batch) {
    try {
      if (item.action) item.action(item.param);
    } catch (const std::exception& e) {
      LOG::Error(std::string("LoomUtil action failed: ") + e.what(), true);
    } catch (...) {
      LOG::Error("LoomUtil action failed", true);
    }
  }
  batch.clear();
}

void LoomUtil::OnUpdate() {
  const double now = engine::Time::timeAsDouble();
  s_gameClock = now;
  {
    std::lock_guard<std::mutex> lock(queues_->actionsLock);
    _currentActions.clear();
    _currentActions.swap(queues_->_actions);
  }
  RunBatch(_currentActions);

  {
    std::lock_guard<std::mutex> lock(queues_->delayedLock);
    _currentDelayed.clear();
    std::vector<DelayedQueueItem>& waiting = queues_->_delayed;
    auto keep = waiting.begin();
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      if (it->time <= now + kTimeEpsilon)
        _currentDelayed.push_back(std::move(*it));
      else if (keep != it)
        *keep++ = std::move(*it);
      else
        ++keep;
    }
    waiting.erase(keep, waiting.end());
  }
  RunBatch(_currentDelayed);
}

void LoomUtil::Release() {
  if (_current.get() != this) return;
  _current.reset();
  std::lock_guard<std::mutex> lock(s_currentLock);
  if (s_current == queues_) s_current.reset();
}

void LoomUtil::OnDisable() { Release(); }
void LoomUtil::OnDestroy() { Release(); }
