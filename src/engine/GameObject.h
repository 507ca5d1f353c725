#pragma once
// Scene objects: named, layered, tagged nodes carrying a transform and ordered components.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

// What one engine system keeps about an object between frames (found components, say). The scene
// knows only that the object owns it and when the object's component list last changed; `owner`
// tells the system its own slot from another's.
struct ObjectSlot {
  explicit ObjectSlot(const void* o) : owner(o) {}
  virtual ~ObjectSlot() = default;
  const void* const owner;
  unsigned long long seenComponents = 0;  // the component version the slot was filled at
};

class GameObject final : public Object {
 public:
  // Creates a scene object in the active scene; `rect` gives it a rect transform (UI objects).
  static GameObject* Create(const std::string& name = "GameObject", bool rect = false);
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void set_name(const std::string& n) override { name_ = n; }
  std::string TypeName() const override { return "GameObject"; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = (l < 0 || l > 31) ? 0 : l; }
  const std::string& tag() const { return tag_; }
  void set_tag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  bool persistent() const { return persistent_; }
  const std::string& sceneName() const { return sceneName_; }

  Transform* transform() const { return transform_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Bumped when a component is added, marked for destruction or removed.
  unsigned long long componentsVersion() const { return componentsVersion_; }
  // The system slot; the object owns it and drops it with itself. Systems fill it lazily.
  ObjectSlot* systemSlot() const { return systemSlot_.get(); }
  void set_systemSlot(std::unique_ptr<ObjectSlot> s) const { systemSlot_ = std::move(s); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // For components made by the type registry.
  Component* AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Self first, then each parent.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // Pre-order over the subtree, self first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : transform_->children())
      if (T* c = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  // An active object by name, or by slash path from a root ("Canvas/Bg/Button").
  static GameObject* Find(const std::string& nameOrPath);

  // Bumped by every change of the scene that per-frame systems follow: objects and components
  // made, destroyed, switched on or off, moved in the tree, and transforms that really moved. A
  // system that sees the same number as last time knows nothing of that kind happened since.
  static unsigned long long sceneVersion() { return sceneVersion_; }
  static void NoteSceneChange() { ++sceneVersion_; }

 private:
  friend class ObjectRegistry;
  friend class Component;
  friend class Transform;
  GameObject(const std::string& name, bool rect);
  void Attach(std::unique_ptr<Component> c);
  // Recomputes activeInHierarchy below a change and runs the enable / disable hooks.
  void RefreshActive(bool parentActive);
  // A component was added, marked for destruction or removed.
  void ComponentsChanged() {
    ++componentsVersion_;
    NoteSceneChange();
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  std::string sceneName_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::unique_ptr<ObjectSlot> systemSlot_;
  unsigned long long componentsVersion_ = 1;
  static inline unsigned long long sceneVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
