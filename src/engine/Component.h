#pragma once
// Components and their hooks. A component belongs to one scene object, which owns it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct InvokeEntry;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(const std::string& n) override;
  const std::string& tag() const;

  // Components without an on/off switch (transforms) report true.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  Handle<T> handle() {
    return Handle<T>(dynamic_cast<T*>(this));
  }

  // Hooks, called by the engine in its frame order.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnPause(bool paused) {}
  virtual void OnFocus(bool focused) {}
  virtual void OnQuit() {}
  virtual void OnDestroy() {}
  // Sent by a rect transform to the components of its object: its size changed, it moved to
  // another parent, its children changed.
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  // Components that never need frame hooks (transforms, plain data) skip the frame lists.
  virtual bool ReceivesFrameHooks() const { return true; }

 protected:
  friend class GameObject;
  friend class ObjectRegistry;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // OnCreate ran
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  size_t registryIndex_ = static_cast<size_t>(-1);
};

// A component with an enabled switch.
class Behaviour : public Component {};

// A script component: delayed calls of its methods by name and routines.
class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  // Methods callable by name through Invoke; a component registers them, usually in its constructor.
  void RegisterMethod(const std::string& name, std::function<void()> fn);
  bool HasMethod(const std::string& name) const { return methods_.count(name) != 0; }
  void CallMethod(const std::string& name);

  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  Coroutine StartCoroutine(Routine r);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

 private:
  std::map<std::string, std::function<void()>> methods_;
  std::vector<std::shared_ptr<InvokeEntry>> invokes_;
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine
