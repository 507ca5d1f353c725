#pragma once
// The time-out of a reward report: after the given milliseconds of game time the callback runs,
// unless the owner is gone by then (the wait is a routine of the owner and ends with it).
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

class TimeOutDealwith {
 public:
  int TimeSequence = 0;
  std::function<void()> CallBack;

  // Without an owner nothing is scheduled (logged); the callback is still kept for TimeFinish.
  void TimeDealWith(engine::MonoBehaviour* owner, std::function<void()> callBack, int timeOutNamber);
  void TimeFinish();
};
