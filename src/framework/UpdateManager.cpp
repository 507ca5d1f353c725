/*
 * Drives per-frame handlers, then timers, then delayed calls from a single Update. Removing a
 * timer or delayed call only marks it; the marks are swept out just before the next pass over that
 * list, which runs on a copy so that handlers may change the list. Delayed calls are guarded by
 * the object's lock, while the shared instance has a lock of its own.
 */
#include "framework/UpdateManager.h"

#include "framework/LOG.h"

#include <algorithm>

namespace {
template <class T>
void RemoveMarked(std::vector<std::shared_ptr<T>>& list, std::vector<std::shared_ptr<T>>& marks) {
  // Entries are matched by pointer, so one marked twice, by a handler and by its own completion,
  // is simply not found the second time.
  for (const auto& m : marks) std::erase(list, m);
  marks.clear();
}
}  // namespace

std::shared_ptr<UpdateManager> UpdateManager::GetInstance() {
  std::lock_guard<std::mutex> lock(s_instanceLock);
  if (!mInstance) mInstance = std::make_shared<UpdateManager>();
  return mInstance;
}

void UpdateManager::DisposeInstance() {
  std::shared_ptr<UpdateManager> gone;
  {
    std::lock_guard<std::mutex> lock(s_instanceLock);
    // The pointer is taken out under the lock but disposed after it is released, so the instance
    // lock is not held while Dispose waits for mLocker. A later GetInstance makes a new manager.
    gone.swap(mInstance);
  }
  if (gone) gone->Dispose();
}

void UpdateManager::Dispose() {
  std::lock_guard<std::recursive_mutex> lock(mLocker);
  // From here on the add methods do nothing, so a holder of the old manager cannot refill it.
  disposed_ = true;
  mUpdateHandler.clear();
  mTimerHandlers.clear();
  mTimerDeleteHandlers.clear();
  mDelayCallHandlers.clear();
  mDelayDeleteHandlers.clear();
}

void UpdateManager::AddUpdateHandler(const UpdateHandler& handler) {
  if (!disposed_) mUpdateHandler += handler;
}
void UpdateManager::RemoveUpdateHandler(const UpdateHandler& handler) { mUpdateHandler -= handler; }

void UpdateManager::AddTimerHandler(const VoidEventHandler& handler, float delay, int repeatCount) {
  if (disposed_) return;
  mTimerHandlers.push_back(std::make_shared<TimerArgs>(TimerArgs{repeatCount, 0.f, delay, handler}));
}

void UpdateManager::RemoveTimerHandler(const VoidEventHandler& handler) {
  // Each timer with an equal handler is marked, so one added twice loses both entries.
  for (const auto& t : mTimerHandlers)
    if (t->handler == handler) mTimerDeleteHandlers.push_back(t);
}

void UpdateManager::DelayCall(const VoidEventHandler& handler, float delay) { AddTimerHandler(handler, delay, 1); }
void UpdateManager::RemoveDelayCall(const VoidEventHandler& handler) { RemoveTimerHandler(handler); }

void UpdateManager::DelayCall(const EventHandler& handler, float delay, const std::any& parameter) {
  std::lock_guard<std::recursive_mutex> lock(mLocker);
  if (disposed_) return;
  mDelayCallHandlers.push_back(std::make_shared<DelayCallArgs>(DelayCallArgs{0.f, delay, parameter, handler}));
}

void UpdateManager::DelayCallNextFrame(const EventHandler& handler, const std::any& parameter) {
  // A zero delay is met by the first Update whose copy of the list contains the call.
  DelayCall(handler, 0.f, parameter);
}

void UpdateManager::RemoveDelayCall(const EventHandler& handler) {
  std::lock_guard<std::recursive_mutex> lock(mLocker);
  for (const auto& c : mDelayCallHandlers)
    if (c->handler == handler) mDelayDeleteHandlers.push_back(c);
}

size_t UpdateManager::DelayCallCount() const {
  std::lock_guard<std::recursive_mutex> lock(mLocker);
  return mDelayCallHandlers.size();
}

void UpdateManager::Update(float deltaTime) {
  if (mUpdateHandler) mUpdateHandler(deltaTime);

  RemoveMarked(mTimerHandlers, mTimerDeleteHandlers);
  // The timers present now; one added by a handler waits for the next update.
  const std::vector<std::shared_ptr<TimerArgs>> timers = mTimerHandlers;
  for (const auto& t : timers) {
    t->currentTime += deltaTime;
    if (t->currentTime < t->delay) continue;
    try {
      if (t->handler) t->handler();
    } catch (const std::exception& e) {
      LOG::Error(std::string("a timer failed and is dropped: ") + e.what(), false);
      mTimerDeleteHandlers.push_back(t);
      continue;
    } catch (...) {
      LOG::Error("a timer failed and is dropped", false);
      mTimerDeleteHandlers.push_back(t);
      continue;
    }
    // The excess is carried over, which keeps the average rate: with a delay of 1 and steps of
    // 0.75 the timer fires at 1.5, keeps 0.5, and fires again at 1.25. It fires at most once per
    // Update, however long the step.
    t->currentTime -= t->delay;
    // A count of 3 fires three times; 0 drops to -1 after the first firing and ends there, since
    // the -1 test comes before the decrement.
    if (t->repeatCount != -1 && --t->repeatCount <= 0) mTimerDeleteHandlers.push_back(t);
  }

  // Taken only after the timers have run, so other threads can queue calls until this point and
  // then wait while the handlers run.
  std::lock_guard<std::recursive_mutex> lock(mLocker);
  RemoveMarked(mDelayCallHandlers, mDelayDeleteHandlers);
  // A call queued by one of these handlers is not in the copy and waits for the next Update, even
  // with no delay.
  const std::vector<std::shared_ptr<DelayCallArgs>> calls = mDelayCallHandlers;
  for (const auto& c : calls) {
    c->currentTime += deltaTime;
    if (c->currentTime < c->delay) continue;
    // A failing call is done either way: it is logged and not tried again.
    try {
      if (c->handler) c->handler(c->parameter);
    } catch (const std::exception& e) {
      LOG::Error(std::string("a delayed call failed: ") + e.what(), false);
    } catch (...) {
      LOG::Error("a delayed call failed", false);
    }
    c->currentTime -= c->delay;
    mDelayDeleteHandlers.push_back(c);
  }
}
