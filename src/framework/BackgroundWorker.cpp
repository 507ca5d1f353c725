/*
 * Moves queued operations to one worker thread: callers append to a pending list under the lock,
 * and the worker swaps that list with its own and runs the batch unlocked.
 */
#include "framework/BackgroundWorker.h"

#include <chrono>
#include <exception>

#include "framework/LOG.h"

void BackgroundWorker::Init() {
  bRequestExit = false;
  WorkingThread = std::thread([this] { Entry(); });
  ThreadID = WorkingThread.get_id();
}

void BackgroundWorker::UnInit() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Set under the lock so the worker cannot test the flag, miss the notification and then rest.
    bRequestExit = true;
  }
  exitAsked_.notify_all();
  if (WorkingThread.joinable()) WorkingThread.join();
}

void BackgroundWorker::AddBackgroudOperation(const BackgroudDelegate& operation) {
  std::lock_guard<std::mutex> lock(lock_);
  PendingWork.push_back(operation);
}

void BackgroundWorker::Entry() {
  while (!bRequestExit) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      // The lock covers just the exchange, so an operation may queue another without deadlock;
      // that one waits for the next batch.
      Swap(PendingWork, WorkingList);
    }
    const size_t count = WorkingList.size();
    for (size_t i = 0; i < count; ++i) {
      try {
        if (WorkingList[i]) WorkingList[i]();
      } catch (const std::exception& e) {
        LOG::Error(e.what(), true);
      } catch (...) {
        LOG::Error("background operation failed", true);
      }
    }
    WorkingList.clear();
    std::unique_lock<std::mutex> lock(lock_);
    exitAsked_.wait_for(lock, std::chrono::milliseconds(60), [this] { return bRequestExit.load(); });
  }
}
