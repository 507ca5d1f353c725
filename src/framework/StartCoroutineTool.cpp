/*
 * Starts routines, optionally under a name, and keeps the named ones in a map so that they can be
 * stopped singly. The public starters all pass through StartNamed, which decides whether a name is
 * free. The wait and repeat routines remove their own name as their last step.
 */
#include "framework/StartCoroutineTool.h"

#include <climits>

#include "framework/LOG.h"

void StartCoroutineTool::StartNamed(engine::Routine routine, const std::string& methodName) {
  // Without a name there is nothing to enter, so any number of such routines can run side by side.
  if (methodName.empty()) {
    StartCoroutine(std::move(routine));
    return;
  }
  // The routine that holds the name keeps running and the new one is not started.
  if (DispatcherDic.count(methodName)) {
    LOG::Warn("this same methoName already exist");
    return;
  }
  // The first step runs before StartCoroutine returns. A routine that already ended there has
  // released its name before it was entered; entering it now would block the name for good.
  engine::Coroutine started = StartCoroutine(std::move(routine));
  if (started && !started.done()) DispatcherDic[methodName] = started;
}

void StartCoroutineTool::WaitToDo(Action action, float time, const std::string& methodName) {
  StartNamed(WaitToDoCorutine(std::move(action), time, methodName), methodName);
}

void StartCoroutineTool::RepeatDo(Action action, int times, float interval, const std::string& methodName) {
  StartNamed(RepeatDoCorutine(std::move(action), times, interval, methodName), methodName);
}

void StartCoroutineTool::RunCoroutine(engine::Routine routine, const std::string& methodName) {
  StartNamed(std::move(routine), methodName);
}

engine::Routine StartCoroutineTool::DoCoroutine(engine::Routine routine, std::string methodName) {
  co_await std::move(routine);
  OnDelegateEventFinish(methodName);
}

engine::Routine StartCoroutineTool::WaitToDoCorutine(Action action, float time, std::string methodName) {
  co_await engine::WaitForSeconds{time};
  // The name is released only after the action has returned.
  if (action) action();
  OnDelegateEventFinish(methodName);
}

engine::Routine StartCoroutineTool::RepeatDoCorutine(Action action, int times, float interval, std::string methodName) {
  const engine::WaitForSeconds wait{interval};
  bool endless = false;
  // A negative count becomes an endless loop: times is set above 0 and never counted down.
  if (times < 0) {
    times = INT_MAX;
    endless = true;
  }
  while (times > 0) {
    // The action comes before the wait. With 3 times and an interval of 1 second it runs at about
    // 0, 1 and 2 seconds, and the name is released at about 3.
    if (action) action();
    if (!endless) --times;
    co_await wait;
  }
  OnDelegateEventFinish(methodName);
}

void StartCoroutineTool::OnDelegateEventFinish(const std::string& methodName) {
  if (!methodName.empty()) DispatcherDic.erase(methodName);
}

void StartCoroutineTool::StopRunningCoroutine(const std::string& methodName) {
  auto it = DispatcherDic.find(methodName);
  if (it == DispatcherDic.end()) {
    LOG::Warn("the coroutines name of " + methodName + " is not running.");
    return;
  }
  // A stopped routine does not reach its own last step, so the name has to be erased here.
  StopCoroutine(it->second);
  DispatcherDic.erase(it);
  LOG::Warn("Stop Coroutine : " + methodName + " Success!!!");
}

void StartCoroutineTool::ClearAllCoroutine() {
  StopAllCoroutines();
  DispatcherDic.clear();
}
