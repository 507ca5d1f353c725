/*
 * Turns the shared timer service into a single wait that removes its own timer and then runs the
 * given work.
 */
#include "game/OneShotTimer.h"

#include <memory>

#include "framework/CTimerManager.h"
#include "framework/LOG.h"

int OneShotTimer(int ms, std::function<void()> fn) {
  auto* timers = CTimerManager::Instance();
  if (!timers) {
    LOG::Warn("no timer service: a " + std::to_string(ms) + " ms wait is dropped", true);
    return 0;
  }
  // The handler needs a number that AddTimer returns only afterwards, so both share this cell.
  auto seq = std::make_shared<int>(0);
  *seq = timers->AddTimer(ms, 1, CTimerManager::SingleHandler([seq, fn = std::move(fn)](int) {
    if (auto* t = CTimerManager::Instance()) t->RemoveTimer(*seq);
    fn();
  }));
  return *seq;
}
