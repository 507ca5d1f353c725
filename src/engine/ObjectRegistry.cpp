/*
 * Carries objects and components through creation, start and destruction. Creation hooks held back
 * by a batch run when the outermost batch ends, starts run in RunStarts, and a queued destroy
 * first marks its target and deletes it later in RunDestroys. Hooks can create or destroy other
 * objects, so loops that call them go over copies, handles or indexes instead of live iterators. A
 * destroyed component leaves a null in components_ until Compact closes the gaps and renumbers
 * registryIndex_.
 */
#include "engine/ObjectRegistry.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/DueTime.h"
#include "engine/Engine.h"

namespace engine {

GameObject* ObjectRegistry::NewObject(const std::string& name, bool rect, const std::string& sceneName) {
  std::unique_ptr<GameObject> go(new GameObject(name, rect));
  GameObject* raw = go.get();
  raw->sceneName_ = sceneName;
  // The map owns the object; roots_ and the returned pointer only borrow it.
  objects_.emplace(raw->GetInstanceID(), std::move(go));
  roots_.push_back(raw);
  if (batchDepth_ > 0) batchObjects_.push_back(Handle<GameObject>(raw));
  return raw;
}

void ObjectRegistry::EndCreationBatch() {
  // Batches nest: at depth 2 the first call only lowers it to 1 and the second runs the hooks. A
  // call with no open batch does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  Engine& e = Engine::Get();
  std::vector<Handle<GameObject>> made;
  // Swapped out first, so a batch opened by a hook collects into an empty list of its own.
  made.swap(batchObjects_);
  for (auto& h : made) {
    GameObject* g = h.get();
    if (!g || g->destroyPending_ || !g->activeInHierarchy_) continue;
    std::vector<Component*> snapshot;
    for (auto& c : g->components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
      if (c == g->transform_ || c->destroyPending_) continue;
      if (!c->created_) {
        c->created_ = true;
        e.Guard(c, "OnCreate", [c] { c->OnCreate(); });
      }
      // Tested after OnCreate, which may have disabled the component or deactivated its object.
      if (c->enabled_ && !c->enableCalled_ && g->activeInHierarchy_) {
        c->enableCalled_ = true;
        e.Guard(c, "OnEnable", [c] { c->OnEnable(); });
      }
    }
  }
}

void ObjectRegistry::RegisterComponent(Component* c) {
  // Components that take no frame hooks stay out of components_, so the type lookups and
  // SendToCreated do not see them.
  if (!c->ReceivesFrameHooks()) return;
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  pendingStart_.push_back(Handle<Component>(c));
}

void ObjectRegistry::AddRoot(GameObject* go) {
  GameObject::NoteSceneChange();
  if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void ObjectRegistry::RemoveRoot(GameObject* go) {
  GameObject::NoteSceneChange();
  std::erase(roots_, go);
}

// ClearForSceneLoad reads the flag on roots only, so marking a child has to keep its whole tree.
void ObjectRegistry::MarkPersistent(GameObject* go) { go->transform()->root()->gameObject()->persistent_ = true; }

void ObjectRegistry::RunStarts() {
  Engine& e = Engine::Get();
  // Components made by a start hook start in the same frame.
  // The lists are kept between frames: components that wait (inactive) cost no allocation.
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    std::vector<Handle<Component>>& batch = startBatch_;
    batch.clear();
    // The swap lets start hooks register components while this batch runs; those form the next
    // round.
    batch.swap(pendingStart_);
    std::vector<Handle<Component>>& waiting = startWaiting_;
    waiting.clear();
    bool startedAny = false;
    for (auto& h : batch) {
      Component* c = h.get();
      if (!c || c->started_ || c->destroyPending_) continue;
      if (!c->created_ || !c->isActiveAndEnabled()) {
        waiting.push_back(h);
        continue;
      }
      c->started_ = true;
      startedAny = true;
      e.Guard(c, "OnStart", [c] { c->OnStart(); });
    }
    // Waiting entries go back ahead of those added during the round, which keeps registration
    // order.
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
    batch.clear();
    waiting.clear();
    // With nothing started, another round would meet the same waiting components again.
    if (!startedAny) break;
  }
}

void ObjectRegistry::ReportHookError(Component* c, const char* hook, const char* what) {
  Engine::Get().LogHookError(c, hook, what);
}

void ObjectRegistry::SendToCreated(const char* hook, const std::function<void(Component&)>& fn) {
  Engine& e = Engine::Get();
  // The size is read anew at each step, so components registered by a hook are reached in the same
  // pass if already created.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_ && !c->destroyPending_) e.Guard(c, hook, [&] { fn(*c); });
}

void ObjectRegistry::QueueDestroy(Object* obj, float delay, double now) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    // The target is not marked yet, so lookups still find it. With now at 10 and a delay of 2.5 it
    // falls due at 12.5, when RunDestroys passes it back here with no delay.
    delayedDestroys_.push_back({now + delay, Handle<Object>(obj)});
    return;
  }
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform of '" + t->name() + "' is not allowed; destroy its object instead.");
    return;
  }
  obj->destroyPending_ = true;
  GameObject::NoteSceneChange();
  if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject()) c->gameObject()->ComponentsChanged();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Everything below goes too; mark it now so lookups skip it for the rest of the frame.
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // Descendants are marked but not queued: DestroyNow reaches them from the top object.
      t->gameObject()->destroyPending_ = true;
      for (auto& c : t->gameObject()->components_) c->destroyPending_ = true;
      t->gameObject()->ComponentsChanged();
      for (Transform* k : t->children()) stack.push_back(k);
    }
  }
  destroyQueue_.push_back(Handle<Object>(obj));
}

void ObjectRegistry::DestroyComponentNow(Component* c) {
  Engine& e = Engine::Get();
  // OnDisable runs only to balance an earlier OnEnable, and the flag drops first so it cannot be
  // balanced twice.
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    e.Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->created_) e.Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  // Done after the hooks, so invokes and coroutines that those start are stopped as well.
  if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
    mb->CancelInvoke();
    mb->StopAllCoroutines();
  }
  // The comparison skips components that were never registered. Writing null instead of erasing
  // keeps the other indexes right, also for a loop under way.
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    dirty_ = true;
  }
}

void ObjectRegistry::DestroyNow(GameObject* go) {
  // Hooks first, over the whole subtree, while every object is still reachable.
  std::vector<GameObject*> order;
  std::vector<Transform*> stack{go->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    order.push_back(t->gameObject());
    auto& ch = t->children();
    // Pushed in reverse so siblings pop in order: A with children B and C gives A, B, C.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  // Hooks may delete objects further down the list; a handle then yields null where a raw pointer
  // would dangle.
  std::vector<Handle<GameObject>> handles;
  for (GameObject* g : order) {
    g->destroyPending_ = true;
    handles.push_back(Handle<GameObject>(g));
  }
  for (auto& h : handles) {
    GameObject* g = h.get();
    if (!g) continue;
    std::vector<Component*> snapshot;
    for (auto& c : g->components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
      c->destroyPending_ = true;
      if (c != g->transform_) DestroyComponentNow(c);
    }
    g->ComponentsChanged();
  }
  if (GameObject* g = handles.front().get()) {
    if (Transform* p = g->transform_->parent_) {
      GameObject::NoteSceneChange();
      std::erase(p->children_, g->transform_);
      p->OnChildrenChanged();
    } else {
      RemoveRoot(g);
    }
  }
  // Deepest first, so no object outlives the parent pointer of a child.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    GameObject* g = it->get();
    if (!g) continue;
    RemoveRoot(g);
    objects_.erase(g->GetInstanceID());
  }
}

void ObjectRegistry::DestroyImmediate(GameObject* go) {
  if (go && objects_.count(go->GetInstanceID())) DestroyNow(go);
}

void ObjectRegistry::RunDestroys(double now) {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    // A due time within the tolerance of now counts as reached.
    if (it->due <= now + kTimeEpsilon) {
      Object* o = it->target.get();
      it = delayedDestroys_.erase(it);
      if (o) QueueDestroy(o, 0, now);
    } else {
      ++it;
    }
  }
  // Hooks may queue more destroys, which get further rounds in the same call; what is left after
  // 64 stays queued for the next one.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Handle<Object>> q;
    q.swap(destroyQueue_);
    for (auto& h : q) {
      Object* o = h.get();
      // An earlier entry may already have deleted this one along with its parent.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* g = c->gameObject();
        DestroyComponentNow(c);
        // A component destroyed by itself must leave its object's list, and only after its hooks
        // have run.
        auto& v = g->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        g->ComponentsChanged();
      }
    }
  }
}

void ObjectRegistry::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  // Indexes shift here, so this must not run inside a pass over components_: in a, null, b the
  // last one moves from index 2 to 1.
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
}

void ObjectRegistry::ClearForSceneLoad() {
  // Collected first because DestroyNow edits roots_.
  std::vector<Handle<GameObject>> old;
  for (GameObject* r : roots_)
    if (!r->persistent_) old.push_back(Handle<GameObject>(r));
  for (auto& h : old)
    if (GameObject* g = h.get()) DestroyNow(g);
  Compact();
}

void ObjectRegistry::Clear() {
  std::vector<Handle<GameObject>> all;
  for (GameObject* r : roots_) all.push_back(Handle<GameObject>(r));
  for (auto& h : all)
    if (GameObject* g = h.get()) DestroyNow(g);
  // Hooks run by the loop above may have created objects or queued work; the clears drop those
  // without another round of hooks.
  objects_.clear();
  roots_.clear();
  components_.clear();
  dirty_ = false;
  pendingStart_.clear();
  destroyQueue_.clear();
  delayedDestroys_.clear();
  batchObjects_.clear();
  batchDepth_ = 0;
}

}  // namespace engine
