#include "engine/Engine.h"
#include "engine/SceneLoading.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/DueTime.h"

namespace engine {

Engine& Engine::Get() {
  static Engine instance;
  return instance;
}

Engine::Engine() : clock_(std::make_unique<FixedStepClock>()) {}

void Engine::LogHookError(Component* c, const char* hook, const char* what) {
  std::string who = c ? c->TypeName() : std::string("?");
  std::string obj = (c && c->gameObject()) ? c->gameObject()->name() : std::string("?");
  Debug::LogError(std::string(what) + " (in " + who + "." + hook + " on '" + obj + "')");
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  int id = nextHook_++;
  hooks_.push_back(std::make_shared<Hook>(Hook{id, phase, order, std::move(fn)}));
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<Hook>& h) {
    if (h->id != id) return false;
    h->removed = true;  // also where a phase running now holds it
    return true;
  });
}

void Engine::RunHooks(FramePhase p) {
  phase_ = p;
  // The phase's hooks as they are now: one a hook adds runs from the next time, one it removes
  // does not run any more. A phase run from inside a hook takes a list of its own.
  std::vector<std::shared_ptr<Hook>> nested;
  std::vector<std::shared_ptr<Hook>>& run = hookDepth_ == 0 ? hookRun_ : nested;
  run.clear();
  for (auto& h : hooks_)
    if (h->phase == p) run.push_back(h);
  ++hookDepth_;
  for (size_t i = 0; i < run.size(); ++i) {
    if (run[i]->removed) continue;
    try {
      run[i]->fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("engine system failed: ") + e.what());
    }
  }
  --hookDepth_;
  run.clear();
}

void Engine::RunFrame() { RunFrame(clock_->NextFrameSeconds()); }

void Engine::RunFrame(double unscaledSeconds) {
  inFrame_ = true;
  Time::BeginFrame(unscaledSeconds);
  RunFixed();
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Start);
  RunStarts();
  RunHooks(FramePhase::Update);
  RunComponents(&Component::OnUpdate, "OnUpdate");
  RunHooks(FramePhase::DelayedCalls);
  RunInvokes();
  RunHooks(FramePhase::Routines);
  RunRoutines(false);
  RunHooks(FramePhase::Animations);
  RunHooks(FramePhase::LateUpdate);
  RunComponents(&Component::OnLateUpdate, "OnLateUpdate");
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  RunRoutines(true);
  RunHooks(FramePhase::Destroy);
  RunDestroys();
  inFrame_ = false;
}

void Engine::RunFixed() {
  phase_ = FramePhase::Fixed;
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  int guard = 0;
  while (fixedAccumulator_ + 1e-9 >= step && guard++ < 20) {
    fixedAccumulator_ -= step;
    Time::AdvanceFixed();
    RunHooks(FramePhase::Fixed);
    RunComponents(&Component::OnFixedUpdate, "OnFixedUpdate");
  }
  if (guard >= 20) fixedAccumulator_ = 0;
}

void Engine::RunStarts() {
  phase_ = FramePhase::Start;
  // Components made by a start hook start in the same frame.
  // The lists are kept between frames: components that wait (inactive) cost no allocation.
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    std::vector<Handle<Component>>& batch = startBatch_;
    batch.clear();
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
      Guard(c, "OnStart", [c] { c->OnStart(); });
    }
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
    batch.clear();
    waiting.clear();
    if (!startedAny) break;
  }
}

void Engine::RunComponents(void (Component::*hook)(), const char* name) {
  // Index loop: components added during the pass wait for the next frame; none are removed mid-frame.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || c->destroyPending_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      LogHookError(c, name, e.what());
    }
  }
}

void Engine::ScheduleInvoke(std::shared_ptr<InvokeEntry> e) { invokes_.Schedule(std::move(e)); }

void Engine::RunInvokes() {
  phase_ = FramePhase::DelayedCalls;
  invokes_.RunDue(Time::timeAsDouble());
}

std::shared_ptr<RoutineState> Engine::StartRoutine(MonoBehaviour* host, std::shared_ptr<RoutineState> s) {
  return routines_.Start(host, std::move(s));
}

void Engine::RunRoutines(bool endOfFrame) {
  phase_ = endOfFrame ? FramePhase::EndOfFrame : FramePhase::Routines;
  routines_.Run(endOfFrame);
}

GameObject* Engine::NewObject(const std::string& name, bool rect) {
  std::unique_ptr<GameObject> go(new GameObject(name, rect));
  GameObject* raw = go.get();
  raw->sceneName_ = scenes_.active();
  objects_.emplace(raw->GetInstanceID(), std::move(go));
  roots_.push_back(raw);
  if (batchDepth_ > 0) batchObjects_.push_back(Handle<GameObject>(raw));
  return raw;
}

void Engine::EndCreationBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Handle<GameObject>> made;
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
        Guard(c, "OnCreate", [c] { c->OnCreate(); });
      }
      if (c->enabled_ && !c->enableCalled_ && g->activeInHierarchy_) {
        c->enableCalled_ = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
      }
    }
  }
}

void Engine::RegisterComponent(Component* c) {
  if (!c->ReceivesFrameHooks()) return;
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  pendingStart_.push_back(Handle<Component>(c));
}

void Engine::AddRoot(GameObject* go) {
  GameObject::NoteSceneChange();
  if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Engine::RemoveRoot(GameObject* go) {
  GameObject::NoteSceneChange();
  std::erase(roots_, go);
}

void Engine::MarkPersistent(GameObject* go) { go->transform()->root()->gameObject()->persistent_ = true; }

void Engine::QueueDestroy(Object* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Time::timeAsDouble() + delay, Handle<Object>(obj)});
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
      t->gameObject()->destroyPending_ = true;
      for (auto& c : t->gameObject()->components_) c->destroyPending_ = true;
      t->gameObject()->ComponentsChanged();
      for (Transform* k : t->children()) stack.push_back(k);
    }
  }
  destroyQueue_.push_back(Handle<Object>(obj));
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->created_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
    mb->CancelInvoke();
    mb->StopAllCoroutines();
  }
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    registryDirty_ = true;
  }
}

void Engine::DestroyNow(GameObject* go) {
  // Hooks first, over the whole subtree, while every object is still reachable.
  std::vector<GameObject*> order;
  std::vector<Transform*> stack{go->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    order.push_back(t->gameObject());
    auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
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

void Engine::DestroyImmediate(GameObject* go) {
  if (go && objects_.count(go->GetInstanceID())) DestroyNow(go);
}

void Engine::RunDestroys() {
  phase_ = FramePhase::Destroy;
  const double now = Time::timeAsDouble();
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= now + kTimeEpsilon) {
      Object* o = it->target.get();
      it = delayedDestroys_.erase(it);
      if (o) QueueDestroy(o, 0);
    } else {
      ++it;
    }
  }
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Handle<Object>> q;
    q.swap(destroyQueue_);
    for (auto& h : q) {
      Object* o = h.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* g = c->gameObject();
        DestroyComponentNow(c);
        auto& v = g->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        g->ComponentsChanged();
      }
    }
  }
  scenes_.LoadPending([this] { ClearForSceneLoad(); });
  CompactRegistry();
}

void Engine::CompactRegistry() {
  if (!registryDirty_) return;
  registryDirty_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_.Register(name, std::move(builder));
}

bool Engine::LoadScene(const std::string& name) {
  return scenes_.Request(name, !inFrame_, [this] { ClearForSceneLoad(); });
}

void Engine::ClearForSceneLoad() {
  std::vector<Handle<GameObject>> old;
  for (GameObject* r : roots_)
    if (!r->persistent_) old.push_back(Handle<GameObject>(r));
  for (auto& h : old)
    if (GameObject* g = h.get()) DestroyNow(g);
  CompactRegistry();
}

template <class F>
void Engine::SendToCreated(const char* hook, F&& fn) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_ && !c->destroyPending_) Guard(c, hook, [&] { fn(*c); });
}

void Engine::SendPause(bool paused) {
  SendToCreated("OnPause", [paused](Component& c) { c.OnPause(paused); });
}

void Engine::SendFocus(bool focused) {
  SendToCreated("OnFocus", [focused](Component& c) { c.OnFocus(focused); });
}

void Engine::Quit() {
  SendToCreated("OnQuit", [](Component& c) { c.OnQuit(); });
  Reset();
}

void Engine::Reset() {
  std::vector<Handle<GameObject>> all;
  for (GameObject* r : roots_) all.push_back(Handle<GameObject>(r));
  for (auto& h : all)
    if (GameObject* g = h.get()) DestroyNow(g);
  objects_.clear();
  roots_.clear();
  components_.clear();
  registryDirty_ = false;
  pendingStart_.clear();
  destroyQueue_.clear();
  delayedDestroys_.clear();
  invokes_.Clear();
  routines_.Clear();
  batchObjects_.clear();
  batchDepth_ = 0;
  scenes_.Forget();
  fixedAccumulator_ = 0;
  quitRequested_ = false;
  Time::Reset();
}

}  // namespace engine
