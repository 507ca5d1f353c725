/*
 * Builds scene objects, attaches their components and keeps each object's effective active state
 * in step with its parents. That state is activeSelf_ combined with the parent's state: SetActive
 * changes the first, and RefreshActive carries the result down the tree. Lifecycle hooks follow
 * from it: Attach runs OnCreate and OnEnable at once on an active object, while on an inactive one
 * they wait for RefreshActive. The created_ and enableCalled_ flags on a component keep these two
 * paths from repeating a hook.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, bool rect) { return Engine::Get().NewObject(name, rect); }

GameObject::GameObject(const std::string& name, bool rect) : name_(name) {
  NoteSceneChange();
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  transform_ = t.get();
  // The transform bypasses Attach and gets no hooks, so its flags are set by hand; as the first
  // component it outlives the others in the destructor.
  t->gameObject_ = this;
  t->created_ = true;
  t->enableCalled_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ComponentsChanged();
  Engine& e = Engine::Get();
  e.RegisterComponent(raw);
  if (!activeInHierarchy_ || e.inCreationBatch()) return;
  // Set before the call, so a hook that toggles the object cannot start OnCreate again.
  raw->created_ = true;
  e.Guard(raw, "OnCreate", [raw] { raw->OnCreate(); });
  // OnCreate may have disabled or destroyed the component or switched the object off, so the state
  // is read afresh.
  if (raw->enabled_ && !raw->enableCalled_ && !raw->destroyPending_ && activeInHierarchy_) {
    raw->enableCalled_ = true;
    e.Guard(raw, "OnEnable", [raw] { raw->OnEnable(); });
  }
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  NoteSceneChange();
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  NoteSceneChange();
  Engine& e = Engine::Get();
  if (!e.inCreationBatch() && !destroyPending_) {
    // Hooks may add components and reallocate components_, so the loop walks a copy; Attach deals
    // with the newcomers itself.
    std::vector<Component*> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
      if (c->destroyPending_ || c == transform_) continue;
      if (now) {
        if (!c->created_) {
          c->created_ = true;
          e.Guard(c, "OnCreate", [c] { c->OnCreate(); });
        }
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
          c->enableCalled_ = true;
          e.Guard(c, "OnEnable", [c] { c->OnEnable(); });
        }
      } else {
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          e.Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
        // Coroutines stop when the object goes inactive, even on a component that had no OnDisable
        // due.
        if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) mb->StopAllCoroutines();
      }
    }
  }
  // Copied because hooks may reparent children; passing the member instead of `now` hands on a
  // switch made by a hook.
  std::vector<Transform*> kids = transform_->children();
  for (Transform* k : kids) k->gameObject()->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  Engine& e = Engine::Get();
  if (nameOrPath.find('/') != std::string::npos) {
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* r : e.roots()) {
      if (r->name() != rootName || r->destroyPending()) continue;
      // "Canvas/Bg/Button" looks for "Bg/Button" below root "Canvas"; without an active match, the
      // next root of that name is tried.
      Transform* t = slash == std::string::npos ? r->transform() : r->transform()->Find(path.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  // Pre-order over the roots, active objects only.
  std::vector<Transform*> stack;
  // Pushed in reverse, so the first root is popped first.
  for (auto it = e.roots().rbegin(); it != e.roots().rend(); ++it) stack.push_back((*it)->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy() || g->destroyPending()) continue;
    if (g->name() == nameOrPath) return g;
    auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace engine
