#pragma once
// One worker thread that runs queued operations in batches, resting 60 ms between batches. The
// operations run off the main thread, so they must not touch the scene.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/CSingleton.h"

class BackgroundWorker : public CSingleton<BackgroundWorker> {
 public:
  using BackgroudDelegate = std::function<void()>;

  void Init() override;
  void UnInit() override;

  void AddBackgroudOperation(const BackgroudDelegate& operation);
  static void Swap(std::vector<BackgroudDelegate>& a, std::vector<BackgroudDelegate>& b) { a.swap(b); }

  std::thread::id ThreadID;

 private:
  void Entry();

  std::thread WorkingThread;
  std::atomic<bool> bRequestExit{false};
  std::vector<BackgroudDelegate> PendingWork;
  std::vector<BackgroudDelegate> WorkingList;
  std::mutex lock_;
  // Wakes the resting worker when an exit is asked for, so shutting down never waits the full rest.
  std::condition_variable exitAsked_;
};
