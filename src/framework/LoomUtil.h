#pragma once
// Hands work from any thread to the main thread, at the next frame or after some seconds of game
// time, and runs work on a small pool of worker threads. Only the main thread touches the scene:
// producers on other threads reach nothing but the locked queues.
#include <any>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Component.h"

class LoomUtil : public engine::MonoBehaviour {
 public:
  using QueueAction = std::function<void(const std::any&)>;

  struct NoDelayedQueueItem {
    QueueAction action;
    std::any param;
  };
  struct DelayedQueueItem {
    double time = 0;  // game clock, seconds, at which the action is due
    QueueAction action;
    std::any param;
  };

  static inline std::atomic<bool> initialized{false};
  static inline const int maxThreads = 8;
  static inline std::atomic<int> numThreads{0};

  // The active component (main thread only; other threads get none).
  static LoomUtil* Current();
  // Makes the "LoomUtil" object on first use. Scene objects belong to the main thread, so a call
  // from any other thread makes nothing.
  static void Initialize();

  static void QueueOnMainThread(const QueueAction& action, const std::any& param);
  // A time other than 0 is a delay in seconds of game time.
  static void QueueOnMainThread(const QueueAction& action, const std::any& param, float time);

  // Runs the action on a worker thread once fewer than maxThreads jobs run; waits for a place.
  static void RunAsync(const std::function<void()>& action);
  static void RunAction(const std::function<void()>& action);

  // Waiting work of the active component, for tests and diagnostics.
  static size_t PendingActions();
  static size_t PendingDelayed();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Each queue is its own lock: producers and the frame step meet only while items move.
  struct Queues {
    std::mutex actionsLock;
    std::vector<NoDelayedQueueItem> _actions;
    std::mutex delayedLock;
    std::vector<DelayedQueueItem> _delayed;
  };

  static std::shared_ptr<Queues> CurrentQueues();
  static bool OnMainThread() { return std::this_thread::get_id() == kMainThread; }
  // Seconds of game time as the last frame step saw it; other threads may not read the engine's clock.
  static double Now();
  void Release();
  template <class Item>
  static void RunBatch(std::vector<Item>& batch);

  // Static initialisation runs on the program's main thread, which runs the frames.
  static inline const std::thread::id kMainThread = std::this_thread::get_id();
  static inline std::mutex s_currentLock;
  static inline std::shared_ptr<Queues> s_current;
  static inline engine::Handle<LoomUtil> _current;
  static inline std::atomic<double> s_gameClock{0};

  std::shared_ptr<Queues> queues_ = std::make_shared<Queues>();
  std::vector<DelayedQueueItem> _currentDelayed;
  std::vector<NoDelayedQueueItem> _currentActions;
};
