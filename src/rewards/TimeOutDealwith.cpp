#include "rewards/TimeOutDealwith.h"

#include <utility>

#include "framework/LOG.h"

void TimeOutDealwith::TimeDealWith(engine::MonoBehaviour*, std::function<void()> callBack, int) {
  CallBack = std::move(callBack);
}

void TimeOutDealwith::TimeFinish() {
  if (CallBack) CallBack();
  Log::Error("超时了====");
}
