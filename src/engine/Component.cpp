/*
 * Gives components access to their game object's properties, and behaviours their enable
 * callbacks, delayed calls by method name and coroutines. Delayed calls and coroutines are handed
 * to Engine, while the behaviour keeps references to the same entries. Stopping one means setting
 * a flag on that shared entry, not removing it from the engine.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// Returned by reference when there is no game object, so it has to outlive the call.
const std::string kEmpty;

void LogUncallable(const std::string& type, const std::string& method) {
  Debug::LogError("Trying to Invoke method: " + type + "." + method + " couldn't be called.");
}
}  // namespace

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kEmpty; }

void Component::set_name(const std::string& n) {
  if (gameObject_) gameObject_->set_name(n);
}

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  GameObject::NoteSceneChange();
  // The new flag is already stored; on an inactive, not yet created or dying object it changes
  // without a callback.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !created_ || destroyPending_) return;
  Engine& e = Engine::Get();
  // enableCalled_ keeps OnEnable and OnDisable strictly alternating. It is set before the call, so
  // an OnEnable that disables its own component gets the matching OnDisable.
  if (on && !enableCalled_) {
    enableCalled_ = true;
    e.Guard(this, "OnEnable", [this] { OnEnable(); });
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    e.Guard(this, "OnDisable", [this] { OnDisable(); });
  }
}

// The engine may still hold these entries, so they are flagged before the target goes away.
// Routines are held weakly, and one already released is skipped.
MonoBehaviour::~MonoBehaviour() {
  for (auto& i : invokes_) i->cancelled = true;
  for (auto& w : routines_)
    if (auto s = w.lock()) s->stopped = true;
}

void MonoBehaviour::RegisterMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }

void MonoBehaviour::CallMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end()) {
    LogUncallable(TypeName(), name);
    return;
  }
  auto fn = it->second;  // the call may register or replace methods
  fn();
}

// A single call is a repeating one with rate -1, which passes the zero check there.
void MonoBehaviour::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, -1.f); }

void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  if (!HasMethod(method)) {
    LogUncallable(TypeName(), method);
    return;
  }
  if (rate == 0.f) {
    Debug::LogError("InvokeRepeating: rate must be above zero for " + TypeName() + "." + method);
    return;
  }
  // Finished and cancelled entries are dropped on each new schedule, which keeps the list from
  // growing.
  std::erase_if(invokes_, [](auto& i) { return i->cancelled || i->done; });
  auto e = std::make_shared<InvokeEntry>();
  e->target = Handle<MonoBehaviour>(this);
  e->method = method;
  // A negative delay counts as zero: at time 10, a delay of 2.5 is due at 12.5 and a delay of -1
  // at 10.
  e->due = Time::timeAsDouble() + (delay > 0 ? delay : 0);
  e->rate = rate;
  invokes_.push_back(e);
  Engine::Get().ScheduleInvoke(std::move(e));
}

void MonoBehaviour::CancelInvoke() {
  for (auto& i : invokes_) i->cancelled = true;
  invokes_.clear();
}

void MonoBehaviour::CancelInvoke(const std::string& method) {
  for (auto& i : invokes_)
    if (i->method == method) i->cancelled = true;
  std::erase_if(invokes_, [](auto& i) { return i->cancelled || i->done; });
}

bool MonoBehaviour::IsInvoking(const std::string& method) const {
  for (auto& i : invokes_)
    if (!i->cancelled && !i->done && i->method == method) return true;
  return false;
}

Coroutine MonoBehaviour::StartCoroutine(Routine r) {
  // enabled_ is not tested: a disabled behaviour on an active object can still start coroutines.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  // Takes the state out of r; an empty routine yields an empty Coroutine without an error.
  auto state = r.Release();
  if (!state) return {};
  std::erase_if(routines_, [](auto& w) {
    auto s = w.lock();
    return !s || s->done || s->stopped;
  });
  // Listed before the engine receives it, so a StopAllCoroutines made during StartRoutine already
  // reaches it.
  routines_.push_back(state);
  return Coroutine(Engine::Get().StartRoutine(this, state));
}

void MonoBehaviour::StopCoroutine(const Coroutine& c) {
  // A coroutine hosted by another behaviour is ignored, as is an empty handle.
  if (c.state() && c.state()->host.get() == this) c.state()->stopped = true;
}

void MonoBehaviour::StopAllCoroutines() {
  for (auto& w : routines_)
    if (auto s = w.lock()) s->stopped = true;
  routines_.clear();
}

}  // namespace engine
