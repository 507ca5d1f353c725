#pragma once
// The frame loop over the scene registry, delayed calls, routines and scene switching.
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InvokeQueue.h"
#include "engine/ObjectRegistry.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneSwitcher.h"
#include "engine/Time.h"

namespace engine {

// One frame runs these phases in this order. Systems (input, animations, layout, rendering) hook in.
enum class FramePhase {
  Fixed,         // fixed steps due (0.02 s)
  Input,         // pointer input dispatch
  Start,         // start of new components
  Update,
  DelayedCalls,
  Routines,
  Animations,
  LateUpdate,
  Render,
  EndOfFrame,    // end-of-frame routines
  Destroy,       // deferred destroys
};

class Engine {
 public:
  static Engine& Get();

  // Runs one frame of the clock's length.
  void RunFrame();
  void RunFrame(double unscaledSeconds);
  void SetClock(std::unique_ptr<IClock> clock) { clock_ = std::move(clock); }
  bool inFrame() const { return inFrame_; }
  FramePhase phase() const { return phase_; }

  // Systems hook into a phase; lower order runs first. Hooks run before the components of
  // Update/LateUpdate/Fixed and in place of nothing elsewhere.
  int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  // Application events for every live component.
  void SendPause(bool paused);
  void SendFocus(bool focused);
  // Quit hooks on every live component, then everything is destroyed.
  void Quit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Destroys every object now and resets time, hooks stay. For tests and for a new run.
  void Reset();

  // Scenes: a builder fills the scene; loading replaces every object not kept across loads.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  bool HasScene(const std::string& name) const { return scenes_.Has(name); }
  // Loads at the end of the frame (at once outside a frame). False for an unknown name.
  bool LoadScene(const std::string& name);
  const std::string& activeScene() const { return scenes_.active(); }

  const std::vector<GameObject*>& roots() const { return registry_.roots(); }
  size_t objectCount() const { return registry_.objectCount(); }
  // First live component of type T in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return registry_.FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return registry_.FindObjectsOfType<T>(includeInactive);
  }

  size_t pendingInvokeCount() const { return invokes_.size(); }
  size_t routineCount() const { return routines_.size(); }

  // Objects made inside a creation batch get their creation and enable hooks when the outermost
  // batch ends, after their fields were set (template instantiation).
  void BeginCreationBatch() { registry_.BeginCreationBatch(); }
  void EndCreationBatch() { registry_.EndCreationBatch(); }
  bool inCreationBatch() const { return registry_.inCreationBatch(); }
  // Removes an object and its subtree now, running destroy hooks of components that were created.
  void DestroyImmediate(GameObject* go) { registry_.DestroyImmediate(go); }

  // Calls a component hook; an exception is logged with the component type and the frame goes on.
  template <class F>
  void Guard(Component* c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      LogHookError(c, hook, e.what());
    }
  }
  void LogHookError(Component* c, const char* hook, const char* what);

 private:
  // For the objects and components themselves.
  friend class GameObject;
  friend class Object;
  friend class MonoBehaviour;
  friend class Transform;
  GameObject* NewObject(const std::string& name, bool rect) { return registry_.NewObject(name, rect, scenes_.active()); }
  void RegisterComponent(Component* c) { registry_.RegisterComponent(c); }
  void QueueDestroy(Object* obj, float delay) { registry_.QueueDestroy(obj, delay, Time::timeAsDouble()); }
  void MarkPersistent(GameObject* go) { registry_.MarkPersistent(go); }
  void AddRoot(GameObject* go) { registry_.AddRoot(go); }
  void RemoveRoot(GameObject* go) { registry_.RemoveRoot(go); }
  void ScheduleInvoke(std::shared_ptr<InvokeEntry> e);
  std::shared_ptr<RoutineState> StartRoutine(MonoBehaviour* host, std::shared_ptr<RoutineState> state);

  Engine();
  void RunHooks(FramePhase p);
  void RunFixed();
  void RunStarts();
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  void RunDestroys();

  std::unique_ptr<IClock> clock_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  FramePhase phase_ = FramePhase::Fixed;
  double fixedAccumulator_ = 0;

  struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
    bool removed = false;
  };
  // Shared, so a hook that adds or removes hooks leaves the running one where it is; the frame
  // runs a phase from a list kept between frames, so it allocates nothing.
  std::vector<std::shared_ptr<Hook>> hooks_;
  std::vector<std::shared_ptr<Hook>> hookRun_;
  int hookDepth_ = 0;
  int nextHook_ = 1;

  ObjectRegistry registry_;
  InvokeQueue invokes_;
  RoutineScheduler routines_;

  SceneSwitcher scenes_;
};

}  // namespace engine

namespace engine {
// Scope in which new objects wait for their creation hooks until the scope ends.
class CreationBatch {
 public:
  CreationBatch() { Engine::Get().BeginCreationBatch(); }
  ~CreationBatch() { Engine::Get().EndCreationBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};
}  // namespace engine
