#pragma once
// Value animations: a value moves from where it is (or from a given start) to an end over a
// duration, eased, after an optional delay, with loops, ids, targets and callbacks.
//
//   Tweens::MoveAnchored(rect, {0, 0}, 0.5f)->SetDelay(0.08f * i).OnComplete([] { ... });
//   Tweens::Float(1, 0, 1, [g](float a) { g->set_alpha(a); })->SetDelay(0.8f).SetId(form);
//   Tweens::Kill(form);                        // by id or by target, optionally completing
//
// All animations run in the engine's Animations phase, in creation order, so when two drive one
// property the later-made one writes last. The start value is read when an animation starts, that
// is after its delay. An animation whose target object is gone ends without its completion
// callback. A step that reaches the end writes exactly the end value.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class AudioSource;

enum class Ease {
  Default,  // the one easing used wherever none is chosen: OutQuad
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutBack,  // overshoots the end and settles back; parameter = overshoot, 1.70158 unless set
  Flash,    // runs to the end and back `parameter` times (whole, odd ends on the end; 1 unless set)
};

// Eased progress for t in [0, 1]; `param` as described above, NaN for the ease's own default.
float EaseValue(Ease ease, float t, float param = NAN);

enum class LoopType {
  Restart,  // every loop runs start -> end
  Yoyo,     // loops alternate start -> end and end -> start
};

// What an animation is known by for Kill and IsTweening: a number, a text or an object.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int n) : v_(n) {}
  TweenId(const char* s) : v_(std::string(s)) {}
  TweenId(std::string s) : v_(std::move(s)) {}
  // Objects by identity; the id stays comparable after the object is gone.
  TweenId(const Object* o) : v_(o ? static_cast<const void*>(o->ctl().get()) : nullptr) {}
  bool empty() const { return std::holds_alternative<std::monostate>(v_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, int, std::string, const void*> v_;
};

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float param = NAN);
  // count: loops in all (1 = play once), -1 = endless.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetId(TweenId id);
  // The object the animation works on: Kill(target) finds it, and its end ends the animation silently.
  Tween& SetTarget(const Object* target);
  // The end is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs on unscaled time, ignoring Time.timeScale.
  Tween& SetTimeScaleIndependent(bool independent = true);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Stops the animation; with complete, the end value is written and the completion runs first.
  void Kill(bool complete = false);
  bool active() const { return !killed_; }
  float delay() const { return delay_; }
  const TweenId& id() const { return id_; }
  bool HasTarget(const void* key) const { return targetKey_ && targetKey_ == key; }

 protected:
  explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
  // Reads the start value (and makes a relative end absolute).
  virtual void Capture() = 0;
  // Writes the value at eased progress e (0 = start, 1 = end; may leave [0, 1] while easing).
  virtual void Apply(float e) = 0;
  // Setters of conveniences check their object themselves; this says whether it still lives.
  virtual bool TargetAlive() const { return !hasTarget_ || target_.alive(); }

  bool relative_ = false;

 private:
  friend class TweenRunner;
  // Advances by dt seconds; false once it is finished or dropped.
  bool Step(float dt);
  void Begin();
  void WriteAt(float loopPosition, int loopIndex);
  void Finish(bool runComplete);

  float duration_;
  float delay_ = 0;
  Ease ease_ = Ease::Default;
  float easeParam_ = NAN;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  TweenId id_;
  Handle<Object> target_;
  bool hasTarget_ = false;
  const void* targetKey_ = nullptr;
  bool independent_ = false;
  std::function<void()> onStart_, onUpdate_, onComplete_;
  double elapsed_ = 0;  // delay included; double so that 30 steps of 1/60 s land on 0.5 s
  bool started_ = false;
  bool killed_ = false;
  bool inCallback_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// An animation of one value of type T through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // A fixed start, not read from the getter.
  void SetStart(T start) {
    start_ = start;
    fixedStart_ = true;
  }

 protected:
  void Capture() override {
    if (!fixedStart_ && getter_) start_ = getter_();
    if (relative_) {
      if constexpr (std::is_same_v<T, Color>)
        end_ = Color(start_.r + end_.r, start_.g + end_.g, start_.b + end_.b, start_.a + end_.a);
      else
        end_ = start_ + end_;
    }
  }
  void Apply(float e) override {
    if (setter_) setter_(Lerp(start_, end_, e));
  }

 private:
  static T Lerp(const T& a, const T& b, float e) {
    // The ends are written as given, not as a sum that may miss them by a rounding step.
    if (e == 1.f) return b;
    if (e == 0.f) return a;
    if constexpr (std::is_same_v<T, int>)
      return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
    else if constexpr (std::is_same_v<T, Color>)
      return Color(a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e);
    else
      return a + (b - a) * e;
  }
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  bool fixedStart_ = false;
};

class Tweens {
 public:
  // Generic animations; T is float, int, Vector2, Vector3 or Color.
  template <class T>
  static TweenPtr To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
  }
  // Free values from a start to an end, each step handed to the setter.
  static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
  static TweenPtr Int(int from, int to, float duration, std::function<void(int)> setter);

  // Transforms (targeted at the transform).
  static TweenPtr Move(Transform* t, Vector3 worldEnd, float duration);
  static TweenPtr MoveLocal(Transform* t, Vector3 localEnd, float duration);
  static TweenPtr MoveAnchored(RectTransform* t, Vector2 end, float duration);
  static TweenPtr MoveAnchoredY(RectTransform* t, float end, float duration);
  static TweenPtr Scale(Transform* t, float uniformEnd, float duration);
  static TweenPtr Scale(Transform* t, Vector3 end, float duration);
  // axis 0 = x, 1 = y, 2 = z.
  static TweenPtr ScaleAxis(Transform* t, int axis, float end, float duration);
  static TweenPtr SizeDelta(RectTransform* t, Vector2 end, float duration);

  // Fades of alpha (canvas groups, images, texts) and of audio volume; colour and image fill.
  static TweenPtr Fade(CanvasGroup* g, float endAlpha, float duration);
  static TweenPtr Fade(Graphic* g, float endAlpha, float duration);
  static TweenPtr Fade(AudioSource* s, float endVolume, float duration);
  static TweenPtr ColorTo(Graphic* g, Color end, float duration);
  static TweenPtr Fill(Image* i, float endAmount, float duration);

  // An animation of any object's value, targeted at that object: ends silently when it is gone.
  template <class T>
  static TweenPtr ToOn(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                       float duration) {
    Handle<Object> h(const_cast<Object*>(target));
    auto p = std::make_shared<ValueTween<T>>(
        [h, getter = std::move(getter)]() -> T { return h.alive() ? getter() : T{}; },
        [h, setter = std::move(setter)](T v) {
          if (h.alive()) setter(v);
        },
        end, duration);
    p->SetTarget(target);
    return Add(std::move(p));
  }

  // Kill by id or by target (the target's object identity). Returns how many were killed.
  static int Kill(const TweenId& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const TweenId& id);
  static size_t activeCount();

  // Runs one step of every animation; the engine hook calls this in the Animations phase.
  static void Update();

  static TweenPtr Add(TweenPtr t);
};

}  // namespace engine
