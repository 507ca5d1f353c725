/*
 * Moves a content rect inside a viewport by drag, wheel, scroll bar or script, and turns drags on
 * a bar's handle into a value from 0 to 1. Input handlers place the content at once; the late
 * update then adds inertia and the elastic return, measures speed during a drag and reports
 * movement against the position of the frame before. The limits come from one calculation, the
 * offset that would bring the content back over the view. View and bars drive each other, so
 * silent setters and a guard flag keep an update from looping.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Damps an overshoot: the result keeps the sign, grows ever more slowly and stays below viewSize.
// With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
// One step of a critically damped spring, where e approximates exp(-omega * dt). velocity is read
// and written, so the caller has to keep it from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // A smoothing time of 0 would divide by zero on the next line.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step passed the target: land on it, which also makes the velocity 0.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
float Get(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }
}  // namespace

Scrollbar* ScrollView::horizontalScrollbar() const { return hbar_.get(); }
Scrollbar* ScrollView::verticalScrollbar() const { return vbar_.get(); }
// The old bar is unsubscribed before its handle is replaced; afterwards the view could no longer
// reach it, and it would go on scrolling this content.
void ScrollView::set_horizontalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = hbar_.get()) old->onValueChanged -= Delegate<void(float)>::Bind(this, &ScrollView::OnHBar);
  hbar_ = Handle<Scrollbar>(s);
  if (s) s->onValueChanged += Delegate<void(float)>::Bind(this, &ScrollView::OnHBar);
}
void ScrollView::set_verticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = vbar_.get()) old->onValueChanged -= Delegate<void(float)>::Bind(this, &ScrollView::OnVBar);
  vbar_ = Handle<Scrollbar>(s);
  if (s) s->onValueChanged += Delegate<void(float)>::Bind(this, &ScrollView::OnVBar);
}

// Without a viewport the view's own rect serves as the window. Null when that transform is no
// RectTransform, so callers check.
RectTransform* ScrollView::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// The upright box around the content's corners, measured in viewport space, so the content's scale
// and rotation count. Empty when content or view is missing.
Rect ScrollView::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  auto corners = c->GetWorldCorners();
  Matrix4x4 toView = v->worldToLocalMatrix();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& w : corners) {
    Vector3 p = toView.MultiplyPoint(w);
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
  }
  Rect b{x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view behaves as if it filled the view, placed by its pivot.
  Rect view = v->rect();
  // The pivot shares out the slack: content 60 wide in a view of 100 with pivot 0.5 has 40 to
  // spare, so x moves left by 20 and the width becomes 100.
  Vector2 piv = c->pivot();
  if (b.width < view.width) { float ex = view.width - b.width; b.x -= ex * piv.x; b.width = view.width; }
  if (b.height < view.height) { float ex = view.height - b.height; b.y -= ex * piv.y; b.height = view.height; }
  return b;
}

// The correction needed if the content first moved by delta; zero on an axis that is switched off
// or within its limits. View 0 to 100, content -10 to 190, delta 30: the left edge would stand at
// 20, so the offset is -20.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
  Vector2 off;
  if (movementType_ == MovementType::Unrestricted || !viewRect()) return off;
  Rect b = ContentBounds();
  Rect view = viewRect()->rect();
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
    float mn = (a == 0 ? b.xMin() : b.yMin()) + Get(delta, a);
    float mx = (a == 0 ? b.xMax() : b.yMax()) + Get(delta, a);
    float vmn = a == 0 ? view.xMin() : view.yMin(), vmx = a == 0 ? view.xMax() : view.yMax();
    // The bounds are at least as large as the view, so one edge at most stands inside it. The
    // small margin keeps rounding from counting as an overshoot.
    if (mn > vmn + 0.001f) SetAxis(off, a, vmn - mn);
    else if (mx < vmx - 0.001f) SetAxis(off, a, vmx - mx);
  }
  return off;
}

// An axis that is switched off keeps its current value, whatever the caller worked out for it.
void ScrollView::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (!(p == cur)) c->set_anchoredPosition(p);
}

// The share of the hidden width that lies left of the view: view 0 to 100, content -50 to 150
// gives 50 / 100 = 0.5. It is not clamped, so an elastic overshoot reads below 0 or above 1. With
// nothing hidden the answer is 0 or 1, which avoids dividing by zero.
float ScrollView::horizontalNormalizedPosition() const {
  if (!content_ || !viewRect()) return 0;
  Rect b = ContentBounds(), v = viewRect()->rect();
  if (b.width <= v.width + 0.001f) return v.xMin() > b.xMin() ? 1.f : 0.f;
  return (v.xMin() - b.xMin()) / (b.width - v.width);
}
float ScrollView::verticalNormalizedPosition() const {
  if (!content_ || !viewRect()) return 0;
  Rect b = ContentBounds(), v = viewRect()->rect();
  if (b.height <= v.height + 0.001f) return v.yMin() > b.yMin() ? 1.f : 0.f;
  return (v.yMin() - b.yMin()) / (b.height - v.height);
}

// Inverse of the getters above: finds where the content's low edge must stand and shifts the
// anchored position by the difference. View 0 to 100, content 200 wide, value 0.25: the left edge
// goes to -25. One unit of anchored position is taken as one unit of viewport space.
void ScrollView::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c || !viewRect()) return;
  Rect b = ContentBounds(), v = viewRect()->rect();
  float size = axis == 0 ? b.width : b.height, vsize = axis == 0 ? v.width : v.height;
  float hidden = size - vsize;
  float minPos = (axis == 0 ? v.xMin() : v.yMin()) - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float next = Get(ap, axis) + minPos - (axis == 0 ? b.xMin() : b.yMin());
  if (std::fabs(next - Get(ap, axis)) > 0.01f) {
    SetAxis(ap, axis, next);
    c->set_anchoredPosition(ap);
    // Speed left from a fling would carry the content away from the place just asked for.
    SetAxis(velocity_, axis, 0);
    UpdateScrollbars();
  }
}

void ScrollView::UpdateScrollbars() {
  if (!content_ || !viewRect()) return;
  // While this is set OnHBar and OnVBar do nothing, so writing the bars cannot move the content in
  // turn.
  updatingBars_ = true;
  Rect b = ContentBounds(), v = viewRect()->rect();
  if (Scrollbar* h = hbar_.get()) {
    // The handle covers the visible share: a view of 100 over content of 400 gives 0.25.
    h->set_size(b.width > 0 ? Mathf::Clamp01(v.width / b.width) : 1);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* s = vbar_.get()) {
    s->set_size(b.height > 0 ? Mathf::Clamp01(v.height / b.height) : 1);
    s->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

// Remembers where pointer and content stood, so that OnDrag places the content from the start of
// the drag. Adding up single steps would also add up the rubber-band damping.
void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  pointerStartLocal_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStartLocal_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
  Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
  // The offset is worked out from the content's current place, hence the subtraction. pos goes
  // back to the edge first, then Elastic gives part of the overshoot back: 100 past the left edge
  // of a view 100 wide, off.x is -100 and the content ends about 35.5 past it.
  Vector2 off = CalculateOffset(pos - content_->anchoredPosition());
  pos += off;
  if (movementType_ == MovementType::Elastic) {
    Rect v = viewRect()->rect();
    if (off.x != 0) pos.x -= RubberDelta(off.x, v.width);
    if (off.y != 0) pos.y -= RubberDelta(off.y, v.height);
  }
  SetContentAnchoredPosition(pos);
}

// velocity_ stays as the late update measured it, and becomes the fling.
void ScrollView::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  Vector2 d = e.scrollDelta;
  d.y *= -1;
  // A view with a single axis takes the larger delta, so a sideways wheel still moves a vertical
  // list.
  if (vertical_ && !horizontal_ && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
  if (horizontal_ && !vertical_ && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
  // A notch moves the content by about one row of our lists; touchpads send fractions of one.
  Vector2 pos = content_->anchoredPosition() + d * (scrollSensitivity_ * kWheelNotch);
  // Elastic content may leave the edge here; the late update springs it back.
  if (movementType_ == MovementType::Clamped) pos += CalculateOffset(pos - content_->anchoredPosition());
  SetContentAnchoredPosition(pos);
}

// With no previous position, the first late update after enabling refreshes the bars but does not
// call onValueChanged.
void ScrollView::OnEnable() { hasPrev_ = false; }
void ScrollView::OnStart() { UpdateScrollbars(); }

// Moves the free content, measures the speed of a dragged one, then reports movement.
// prevPosition_ has to be replaced last, since both the speed and the change check compare with
// it.
void ScrollView::OnLateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 off = CalculateOffset({});
  if (!dragging_ && (!(off == Vector2{}) || !(velocity_ == Vector2{}))) {
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float v = Get(velocity_, a);
      if (movementType_ == MovementType::Elastic && Get(off, a) != 0) {
        // The target is the edge itself, current position plus offset, and elasticity_ is the
        // smoothing time.
        float p = SmoothDamp(Get(pos, a), Get(pos, a) + Get(off, a), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(pos, a, p);
      } else if (inertia_) {
        // decelerationRate_ is the share of speed left after one second, at any frame rate: with
        // 0.135, a speed of 1000 falls to 135.
        v *= std::pow(decelerationRate_, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(pos, a, Get(pos, a) + v * dt);
      } else {
        v = 0;
      }
      SetAxis(velocity_, a, v);
    }
    if (movementType_ == MovementType::Clamped) {
      // Against an edge the content has nowhere to go: the fling is spent, so it cannot carry the
      // content on by itself later (when the content grows) or leave it creeping.
      Vector2 cut = CalculateOffset(pos - c->anchoredPosition());
      pos += cut;
      if (cut.x != 0) velocity_.x = 0;
      if (cut.y != 0) velocity_.y = 0;
    }
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 nv = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends in about a sixth of the new speed per frame at 60 frames a second, so one uneven
    // frame does not decide the fling.
    velocity_ = Vector2::Lerp(velocity_, nv, dt * 10);
  }
  Vector2 now = c->anchoredPosition();
  if (!hasPrev_ || !(now == prevPosition_)) {
    UpdateScrollbars();
    if (hasPrev_) onValueChanged(normalizedPosition());
  }
  prevPosition_ = now;
  hasPrev_ = true;
}

// ---- scroll bar ----

float Scrollbar::value() const {
  // Snaps to evenly spaced values, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 =
  // 0.5.
  if (steps_ > 1) return std::round(value_ * (steps_ - 1)) / (steps_ - 1);
  return value_;
}

void Scrollbar::Set(float v, bool notify) {
  float old = value();
  value_ = Mathf::Clamp01(v);
  UpdateVisuals();
  // Compares stepped values, so a drag within one step calls no listener.
  if (notify && old != value()) onValueChanged(value());
}

// Places the handle by its anchors, as fractions of its parent. Size 0.2 and value 0.25 give a
// movement of 0.2, so it spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_.get();
  if (!h) return;
  Vector2 mn = h->anchorMin(), mx = h->anchorMax();
  float movement = value() * (1 - size_);
  int a = axis();
  if (reversed()) {
    SetAxis(mn, a, 1 - movement - size_);
    SetAxis(mx, a, 1 - movement);
  } else {
    SetAxis(mn, a, movement);
    SetAxis(mx, a, movement + size_);
  }
  h->set_anchorMin(mn);
  h->set_anchorMax(mx);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// Notes how far from its centre the handle was grabbed, so it does not jump under the pointer. A
// press beside the handle leaves 0, and the drag centres the handle on the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& e) {
  offset_ = {};
  RectTransform* h = handle_.get();
  if (!h || !IsInteractable()) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.pressEventCamera(), local))
    offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) { UpdateDrag(e); }

void Scrollbar::UpdateDrag(PointerEventData& e) {
  RectTransform* h = handle_.get();
  if (!h || !IsInteractable()) return;
  RectTransform* container = h->parentRectTransform();
  if (!container) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, e.pressEventCamera(), local)) return;
  Rect r = container->rect();
  int a = axis();
  float length = a == 0 ? r.width : r.height;
  float remaining = length * (1 - size_);
  // A handle that fills the track has no travel, and the division below would fail.
  if (remaining <= 0) return;
  // The handle's low edge from the start of the track, over its travel. Track 200, size 0.2,
  // pointer at 100 with no offset: 100 - 20 = 80 of 160, so 0.5. Set clamps what lies beyond the
  // ends.
  float corner = Get(local - offset_, a) - (a == 0 ? r.xMin() : r.yMin()) - length * size_ / 2;
  float v = corner / remaining;
  Set(reversed() ? 1 - v : v, true);
}

}  // namespace engine
