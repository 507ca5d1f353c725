/*
 * Declares a component that runs delayed, repeated or given routines. Callers use WaitToDo,
 * RepeatDo or RunCoroutine; the first two build a routine from an action and all three hand over
 * to StartNamed. The overloads with a parameter first pack the action and its argument into a
 * plain action, so both forms share one path.
 */
#pragma once
// Runs an action after a delay, repeats one at an interval, or runs a given routine, on one
// component that lives across scene loads; a routine started under a name can be stopped by it.
#include <functional>
#include <map>
#include <string>

#include "engine/Routine.h"
#include "framework/SingletonMono.h"

class StartCoroutineTool : public SingletonMono<StartCoroutineTool> {
 public:
  using Action = std::function<void()>;

  // Holds only routines started under a name. Unnamed ones cannot be reached through it and end by
  // themselves or through ClearAllCoroutine.
  std::map<std::string, engine::Coroutine> DispatcherDic;

  void Init() override { SingletonMono::Init(); }
  void UnInit() override { SingletonMono::UnInit(); }

  void WaitToDo(Action action, float time, const std::string& methodName = "");
  // T is deduced from the action and from parm1, and both must agree. Unless T is written out, the
  // caller has to pass a real std::function, not a bare lambda, and an argument of exactly type T.
  template <class T>
  void WaitToDo(std::function<void(T)> action, float time, T parm1, const std::string& methodName = "") {
    WaitToDo(Bind(std::move(action), std::move(parm1)), time, methodName);
  }
  // times below 0 repeats until stopped; 0 never runs the action.
  void RepeatDo(Action action, int times, float interval, const std::string& methodName = "");
  template <class T>
  void RepeatDo(std::function<void(T)> action, int times, float interval, T parm1,
                const std::string& methodName = "") {
    RepeatDo(Bind(std::move(action), std::move(parm1)), times, interval, methodName);
  }
  void RunCoroutine(engine::Routine routine, const std::string& methodName = "");
  engine::Routine DoCoroutine(engine::Routine routine, std::string methodName);

  // The name is taken by value because the routine outlives the call: a reference kept across the
  // wait could point to a string that is already gone.
  engine::Routine WaitToDoCorutine(Action action, float time, std::string methodName);
  template <class T>
  engine::Routine WaitToDoCorutine(std::function<void(T)> action, float time, T parm1, std::string methodName) {
    return WaitToDoCorutine(Bind(std::move(action), std::move(parm1)), time, std::move(methodName));
  }
  engine::Routine RepeatDoCorutine(Action action, int times, float interval, std::string methodName);
  template <class T>
  engine::Routine RepeatDoCorutine(std::function<void(T)> action, int times, float interval, T parm1,
                                   std::string methodName) {
    return RepeatDoCorutine(Bind(std::move(action), std::move(parm1)), times, interval, std::move(methodName));
  }

  void OnDelegateEventFinish(const std::string& methodName);
  void StopRunningCoroutine(const std::string& methodName);
  void ClearAllCoroutine();

 private:
  template <class T>
  static Action Bind(std::function<void(T)> action, T parm1) {
    // Action and argument move into the closure, which owns them until the routine is done. The
    // closure is not mutable, so a repeated action gets the same stored argument on each run.
    return [action = std::move(action), parm1 = std::move(parm1)] {
      if (action) action(parm1);
    };
  }
  void StartNamed(engine::Routine routine, const std::string& methodName);
};
