#pragma once
// The scene registry: it owns every scene object, keeps the roots in order and the components in
// creation order, and holds what waits for its start, its creation hooks or its destruction.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  bool inCreationBatch() const { return batchDepth_ > 0; }

  // First live component of type T in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_)
      if (c && !c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject()->activeInHierarchy())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject()->activeInHierarchy()))
          out.push_back(t);
    return out;
  }

 private:
  // Only the frame loop drives the registry; objects and components reach it through the engine.
  friend class Engine;

  GameObject* NewObject(const std::string& name, bool rect, const std::string& sceneName);
  void RegisterComponent(Component* c);
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  void MarkPersistent(GameObject* go);
  // Marks for destruction at the end of the frame, or after `delay` seconds of scaled time from `now`.
  void QueueDestroy(Object* obj, float delay, double now);

  void BeginCreationBatch() { ++batchDepth_; }
  void EndCreationBatch();

  // Frame phases.
  void RunStarts();
  // Update, after-update or fixed step of every started, enabled and active component. The hook is
  // a template argument so each pass calls it directly instead of through a member pointer.
  template <void (Component::*Hook)()>
  void RunComponents(const char* name) {
    // Index loop: components added during the pass wait for the next frame; none are removed mid-frame.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (!c || !c->started_ || c->destroyPending_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
      try {
        (c->*Hook)();
      } catch (const std::exception& e) {
        ReportHookError(c, name, e.what());
      }
    }
  }
  static void ReportHookError(Component* c, const char* hook, const char* what);
  // Pause, focus and quit reach every created component, also those not started or disabled.
  void SendToCreated(const char* hook, const std::function<void(Component&)>& fn);
  // Delayed destroys due by `now`, then everything queued, objects and components alike.
  void RunDestroys(double now);
  void Compact();

  void DestroyImmediate(GameObject* go);
  // Removes every root object not kept across loads.
  void ClearForSceneLoad();
  // Destroys every object now and forgets everything waiting.
  void Clear();

  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);

  std::unordered_map<int, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed until compacted
  bool dirty_ = false;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> startBatch_, startWaiting_;  // kept between frames
  std::vector<Handle<Object>> destroyQueue_;
  struct Delayed {
    double due;
    Handle<Object> target;
  };
  std::vector<Delayed> delayedDestroys_;

  int batchDepth_ = 0;
  std::vector<Handle<GameObject>> batchObjects_;
};

}  // namespace engine
