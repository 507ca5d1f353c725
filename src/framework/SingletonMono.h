/*
 * Gives a component class one shared instance behind a static accessor. Instance returns the
 * cached component while its handle is alive, otherwise it searches for one and only then adds a
 * new one to the holder object. OnCreate runs Init and keeps the object across scene loads.
 */
#pragma once
// Component services found in the loaded scenes, or made on a shared "SingletonManager" object
// when no scene carries one. They survive scene loads.
#include <mutex>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

template <class T>
class SingletonMono : public engine::MonoBehaviour {
 public:
  virtual void Init() {}
  virtual void UnInit() {}

  void OnCreate() override {
    Init();
    engine::Object::DontDestroyOnLoad(gameObject());
  }

  static T* Instance() {
    if (_instance.alive()) return _instance.get();
    std::lock_guard<std::recursive_mutex> lock(syslock);
    // Checked again under the lock, because another thread may have set the handle while this one
    // waited.
    if (_instance.alive()) return _instance.get();
    if (T* found = engine::Engine::Get().FindObjectOfType<T>()) {
      _instance = engine::Handle<T>(found);
      _instacneGameObject = engine::Handle<engine::GameObject>(found->gameObject());
      return found;
    }
    engine::GameObject* holder = engine::GameObject::Find("SingletonManager");
    if (!holder) holder = engine::GameObject::Create("SingletonManager");
    _instacneGameObject = engine::Handle<engine::GameObject>(holder);
    T* made = holder->AddComponent<T>();
    _instance = engine::Handle<T>(made);
    return made;
  }
  static T* GetInstance() { return Instance(); }
  static bool HasInstance() { return _instance.alive(); }

  void DestroyInstance() {
    if (!_instance.alive()) return;
    // UnInit comes first, while the component has not yet been handed to Destroy.
    UnInit();
    engine::Object::Destroy(this);
    // With the handle empty, the next Instance call searches or creates again.
    _instance.reset();
  }

 private:
  static inline engine::Handle<T> _instance;
  static inline engine::Handle<engine::GameObject> _instacneGameObject;
  static inline std::recursive_mutex syslock;
};
