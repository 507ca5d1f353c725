#include "rewards/TimeOutDealwith.h"

#include <utility>

#include "engine/Routine.h"
#include "framework/LOG.h"

namespace {

// The routine keeps its own copy of the callback, so the holder may be a short-lived local.
engine::Routine WaitThenFinish(float seconds, std::function<void()> callBack) {
  co_await engine::WaitForSeconds{seconds};
  TimeOutDealwith finish;
  finish.CallBack = std::move(callBack);
  finish.TimeFinish();
}

}  // namespace

void TimeOutDealwith::TimeDealWith(engine::MonoBehaviour* owner, std::function<void()> callBack, int timeOutNamber) {
  CallBack = std::move(callBack);
  if (!owner) {
    Log::Error("超时处理没有宿主，不会超时");
    return;
  }
  const float seconds = timeOutNamber > 0 ? static_cast<float>(timeOutNamber) / 1000.f : 0.f;
  owner->StartCoroutine(WaitThenFinish(seconds, CallBack));
}

void TimeOutDealwith::TimeFinish() {
  if (CallBack) CallBack();
  Log::Error("超时了====");
}
