/*
 * Moves values over time: a factory wraps a setter in a tween, one process-wide runner lists it,
 * and the runner's frame pass steps it. Once the delay is over, a step turns the elapsed time into
 * a loop position, eases it and hands the result to the setter. Killing only marks a tween; the
 * list shrinks at the end of a pass, so callbacks may add or kill tweens during one. There is no
 * locking, so calls must stay on the thread that runs the pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// A step that ends within this of a loop boundary counts as reaching it.
constexpr double kEndEpsilon = 1e-6;

// Exceptions derived from std::exception stop here and are logged, so one failing callback can't
// cut short the pass over the other tweens.
void Call(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Animation ") + what + " callback failed: " + e.what());
  }
}
}  // namespace

float EaseValue(Ease ease, float t, float param) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
      float s = std::isnan(param) ? 1.70158f : param;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::Flash: {
      int n = std::isnan(param) ? 1 : std::max(1, static_cast<int>(std::lround(param)));
      if (t >= 1) return (n % 2) ? 1.f : 0.f;
      // Splits t into n equal legs, even ones rising and odd ones falling. With n = 3, t = 0.5
      // gives x = 1.5, so leg 1 is half way down at 0.5.
      float x = t * static_cast<float>(n);
      int k = static_cast<int>(std::floor(x));
      float u = x - static_cast<float>(k);
      return (k % 2 == 0) ? u : 1 - u;
    }
  }
  return t;
}

Tween& Tween::SetDelay(float s) {
  delay_ = s < 0 ? 0 : s;
  return *this;
}
Tween& Tween::SetEase(Ease e, float param) {
  ease_ = e;
  easeParam_ = param;
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(1, count);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetId(TweenId id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  target_ = Handle<Object>(const_cast<Object*>(target));
  hasTarget_ = target != nullptr;
  targetKey_ = target ? target->ctl().get() : nullptr;
  return *this;
}
Tween& Tween::SetRelative(bool r) {
  relative_ = r;
  return *this;
}
Tween& Tween::SetTimeScaleIndependent(bool on) {
  independent_ = on;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

void Tween::Begin() {
  // Set before the callback runs, so a completing Kill from inside onStart_ does not begin the
  // tween a second time.
  started_ = true;
  Capture();
  Call(onStart_, "start");
}

void Tween::WriteAt(float frac, int loopIndex) {
  // Mirrored before easing, so the way back retraces the forward curve in reverse: InQuad a
  // quarter into an odd loop gives 0.75 * 0.75 = 0.5625.
  if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) frac = 1 - frac;
  Apply(EaseValue(ease_, frac, easeParam_));
}

void Tween::Finish(bool runComplete) {
  // The last loop decides where the value rests: with 2 yoyo loops the index is 1, the position 1
  // flips to 0 and the start value is written.
  int last = loops_ < 0 ? 0 : loops_ - 1;
  WriteAt(1.f, last);
  // Marked before the callbacks, so a Kill of this tween from inside them returns at once and
  // completion can't run twice.
  killed_ = true;
  Call(onUpdate_, "update");
  if (runComplete) Call(onComplete_, "completion");
}

bool Tween::Step(float dt) {
  if (killed_) return false;
  if (!TargetAlive()) {
    killed_ = true;
    return false;
  }
  elapsed_ += dt;
  if (elapsed_ + kEndEpsilon < delay_) return true;
  if (!started_) {
    Begin();
    if (killed_) return false;
  }
  double p = std::max(0.0, elapsed_ - delay_);
  if (duration_ <= 0) {
    if (loops_ >= 0) {
      Finish(true);
      return false;
    }
    WriteAt(1.f, 0);
  } else {
    if (loops_ >= 0 && p + kEndEpsilon >= static_cast<double>(duration_) * loops_) {
      Finish(true);
      return false;
    }
    // With a duration of 0.5 and p = 1.2, two loops are done, local is 0.2 and the position 0.4.
    // Just short of a boundary the tolerance counts the loop as done, and local is held at 0. Only
    // the count's parity is passed on, which keeps the cast in range for endless tweens.
    double loopsDone = std::floor((p + kEndEpsilon) / duration_);
    double local = std::max(0.0, p - loopsDone * duration_);
    WriteAt(static_cast<float>(local / duration_), static_cast<int>(std::fmod(loopsDone, 2.0)));
  }
  Call(onUpdate_, "update");
  return !killed_;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && TargetAlive()) {
    // A tween killed during its delay has not read its start or made a relative end absolute, so
    // it begins first, which also runs onStart_.
    if (!started_) Begin();
    if (!killed_) Finish(true);
  }
  killed_ = true;
}

class TweenRunner {
 public:
  static TweenRunner& Get() {
    static TweenRunner r;
    return r;
  }
  void EnsureHook() {
    // A second hook would step every tween twice per frame.
    if (hooked_) return;
    hooked_ = true;
    Engine::Get().AddHook(FramePhase::Animations, [] { Tweens::Update(); });
  }
  void Update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Animations made by callbacks during this pass wait for the next frame.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
      // The copy keeps the tween alive and reachable when a callback adds tweens and the vector
      // moves its storage.
      TweenPtr t = list_[i];
      t->Step(t->independent_ ? unscaled : scaled);
    }
    std::erase_if(list_, [](const TweenPtr& t) { return t->killed_; });
  }
  std::vector<TweenPtr> list_;
  bool hooked_ = false;
};

TweenPtr Tweens::Add(TweenPtr t) {
  TweenRunner& r = TweenRunner::Get();
  r.EnsureHook();
  // Adding steps nothing, so a delay, ease or id chained on the returned pointer is in place
  // before the first step.
  r.list_.push_back(t);
  return t;
}

void Tweens::Update() { TweenRunner::Get().Update(); }

namespace {
template <class T>
std::shared_ptr<ValueTween<T>> FromTo(T from, T to, float duration, std::function<void(T)> setter) {
  auto t = std::make_shared<ValueTween<T>>(nullptr, std::move(setter), to, duration);
  t->SetStart(from);
  return t;
}
}  // namespace

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Add(FromTo(from, to, duration, std::move(setter)));
}

TweenPtr Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
  return Add(FromTo(from, to, duration, std::move(setter)));
}

TweenPtr Tweens::Move(Transform* t, Vector3 end, float d) {
  Handle<Transform> h(t);
  return ToOn<Vector3>(t, [h] { return h->position(); }, [h](Vector3 v) { h->set_position(v); }, end, d);
}
TweenPtr Tweens::MoveLocal(Transform* t, Vector3 end, float d) {
  Handle<Transform> h(t);
  return ToOn<Vector3>(t, [h] { return h->localPosition(); }, [h](Vector3 v) { h->set_localPosition(v); }, end, d);
}
TweenPtr Tweens::MoveAnchored(RectTransform* t, Vector2 end, float d) {
  Handle<RectTransform> h(t);
  return ToOn<Vector2>(t, [h] { return h->anchoredPosition(); }, [h](Vector2 v) { h->set_anchoredPosition(v); }, end,
                       d);
}
TweenPtr Tweens::MoveAnchoredY(RectTransform* t, float end, float d) {
  Handle<RectTransform> h(t);
  // The setter reads x afresh on each write, so a change of x made by other code meanwhile is
  // kept.
  return ToOn<float>(
      t, [h] { return h->anchoredPosition().y; },
      [h](float v) { h->set_anchoredPosition({h->anchoredPosition().x, v}); }, end, d);
}
TweenPtr Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
TweenPtr Tweens::Scale(Transform* t, Vector3 end, float d) {
  Handle<Transform> h(t);
  return ToOn<Vector3>(t, [h] { return h->localScale(); }, [h](Vector3 v) { h->set_localScale(v); }, end, d);
}
TweenPtr Tweens::ScaleAxis(Transform* t, int axis, float end, float d) {
  Handle<Transform> h(t);
  axis = std::clamp(axis, 0, 2);
  auto get = [h, axis] {
    Vector3 s = h->localScale();
    return axis == 0 ? s.x : axis == 1 ? s.y : s.z;
  };
  auto set = [h, axis](float v) {
    Vector3 s = h->localScale();
    (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
    h->set_localScale(s);
  };
  return ToOn<float>(t, get, set, end, d);
}
TweenPtr Tweens::SizeDelta(RectTransform* t, Vector2 end, float d) {
  Handle<RectTransform> h(t);
  return ToOn<Vector2>(t, [h] { return h->sizeDelta(); }, [h](Vector2 v) { h->set_sizeDelta(v); }, end, d);
}

int Tweens::Kill(const TweenId& id, bool complete) {
  // Tweens without an id all hold the empty one, so matching it would kill every one of them.
  if (id.empty()) return 0;
  int n = 0;
  // Works on a copy, as completion callbacks may add tweens and move the list's storage. A tween
  // that an earlier callback killed is no longer active and isn't counted.
  auto snapshot = TweenRunner::Get().list_;
  for (auto& t : snapshot)
    if (t->active() && t->id() == id) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  const void* key = target->ctl().get();
  int n = 0;
  auto snapshot = TweenRunner::Get().list_;
  for (auto& t : snapshot)
    if (t->active() && t->HasTarget(key)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

void Tweens::KillAll(bool complete) {
  auto snapshot = TweenRunner::Get().list_;
  // Dropped from the list by the next pass, which may be the one running this call.
  for (auto& t : snapshot) t->Kill(complete);
}

bool Tweens::IsTweening(const TweenId& id) {
  for (auto& t : TweenRunner::Get().list_)
    if (t->active() && t->id() == id) return true;
  return false;
}

size_t Tweens::activeCount() {
  size_t n = 0;
  for (auto& t : TweenRunner::Get().list_) n += t->active() ? 1 : 0;
  return n;
}

}  // namespace engine
