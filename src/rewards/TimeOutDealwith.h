#pragma once
// The time-out holder of a reward report: it keeps the callback its caller hands over. Nothing
// schedules it, since no report is ever sent.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

class TimeOutDealwith {
 public:
  int TimeSequence = 0;
  std::function<void()> CallBack;

  void TimeDealWith(engine::MonoBehaviour* owner, std::function<void()> callBack, int timeOutNamber);
  void TimeFinish();
};
