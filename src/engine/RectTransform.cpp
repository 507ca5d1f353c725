/*
 * Works out each rect from its parent's rect and converts between the stored local position and
 * the anchored one. Changes to anchors, pivot or size go through ChangeShape, which records the
 * anchored positions of the subtree, applies the change, bumps the version and puts the positions
 * back. The version is one counter shared by all rects, so a single bump makes every cached rect
 * stale, and rect() rebuilds them on demand up the parent chain.
 */
#include "engine/RectTransform.h"

#include <vector>

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent_); }

Rect RectTransform::parentRect() const {
  if (RectTransform* p = parentRectTransform()) return p->rect();
  return {};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  // The pivot picks a point between the anchors: with parent x -200 and width 400, anchors 0 and 1
  // and pivot 0.5 give 0.5, so the reference is 0.
  Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector2 ref = AnchorReference(parentRect());
  return {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition_.z};
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  Vector2 ref = AnchorReference(parentRect());
  set_localPosition({ref.x + v.x, ref.y + v.y, localPosition_.z});
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
  set_anchoredPosition({v.x, v.y});
  // The call above keeps the old z, so z is set on its own.
  set_localPosition({localPosition_.x, localPosition_.y, v.z});
}

Rect RectTransform::rect() const {
  // A rect depends on its own values and on every rect above it; any change of those, anywhere,
  // bumps the shape version, so a kept rect is good while the version matches.
  if (rectVersion_ == shapeVersion_) return rect_;
  // The first call also gets here, since rectVersion_ starts at 0 and shapeVersion_ at 1.
  Rect pr = parentRect();
  // A parent width of 400, anchors 0.25 and 0.75 and a sizeDelta of 20 give 220. With equal
  // anchors the parent drops out.
  Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  rectVersion_ = shapeVersion_;
  return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint(p);
  return c;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)];
}

// Anchored at 10 with sizeDelta 100 and pivot 0.5, the offsets are -40 and 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::set_offsetMin(Vector2 v) {
  Vector2 off = v - offsetMin();
  Vector2 ap = anchoredPosition();
  ChangeShape([&] { sizeDelta_ -= off; });
  // Shifting by the share above the pivot keeps offsetMax still: moving -40 to -20 makes sizeDelta
  // 80 and the position 20, and 20 + 40 is still 60.
  set_anchoredPosition(ap + Vector2::Scale(off, Vector2::one() - pivot_));
}

void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 off = v - offsetMax();
  Vector2 ap = anchoredPosition();
  ChangeShape([&] { sizeDelta_ += off; });
  set_anchoredPosition(ap + Vector2::Scale(off, pivot_));
}

void RectTransform::set_anchorMin(Vector2 v) {
  // An equal value stops here, because ChangeShape walks the whole subtree and makes every cached
  // rect stale.
  if (v == anchorMin_) return;
  ChangeShape([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  ChangeShape([&] { anchorMax_ = v; });
}
void RectTransform::set_pivot(Vector2 v) {
  if (v == pivot_) return;
  ChangeShape([&] { pivot_ = v; });
}
void RectTransform::set_sizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  ChangeShape([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = parentRect();
  // Solves the size formula of rect() for sizeDelta: 300 wanted, with anchors spanning half of
  // 400, leaves 100.
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.f : 0.f;
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
  Vector2 ap = anchoredPosition();
  float& minA = axis ? amin.y : amin.x;
  float& maxA = axis ? amax.y : amax.x;
  // With both anchors on the edge the parent's size no longer counts, so sizeDelta is the size
  // itself on this axis.
  minA = maxA = anchor;
  (axis ? sd.y : sd.x) = size;
  // The position is that of the pivot: inset 10, size 100 and pivot 0.5 give 60 from the left edge
  // and -60 from the right.
  float piv = axis ? pivot_.y : pivot_.x;
  (axis ? ap.y : ap.x) = end ? -inset - size * (1 - piv) : inset + size * piv;
  // Layout places the same rects every frame: an unchanged shape needs no re-measuring.
  if (amin != anchorMin_ || amax != anchorMax_ || sd != sizeDelta_)
    ChangeShape([&] {
      anchorMin_ = amin;
      anchorMax_ = amax;
      sizeDelta_ = sd;
    });
  set_anchoredPosition(ap);
}

namespace {
struct Saved {
  RectTransform* rt;
  Vector2 ap;
  Vector2 size;
};
void Collect(Transform* t, std::vector<Saved>& out) {
  if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back({rt, rt->anchoredPosition(), rt->rect().size()});
  // Plain transforms are not recorded, but rects below them are.
  for (Transform* c : t->children()) Collect(c, out);
}
}  // namespace

void RectTransform::ChangeShape(const std::function<void()>& change) {
  std::vector<Saved> saved;
  // Anchored positions are derived from the current shape, so they must be read before it changes.
  Collect(this, saved);
  change();
  // The bump comes before the restore, which would otherwise measure against cached rects of the
  // old shape.
  NoteShapeChange();
  // Pre-order: each rect is restored after its parent, whose rect it is measured against.
  for (Saved& s : saved) s.rt->set_anchoredPosition(s.ap);
  // A separate loop, so components are told only once every position is back in place. A rect that
  // kept its size, as after a pivot change, is skipped.
  for (Saved& s : saved) {
    if (s.rt->rect().size() == s.size || !s.rt->gameObject()) continue;
    for (auto& c : s.rt->gameObject()->components())
      if (!c->destroyPending()) c->OnRectTransformDimensionsChange();
  }
}

void RectTransform::NoteShapeChange() {
  ++shapeVersion_;
  GameObject::NoteSceneChange();
}

void RectTransform::OnHierarchyChanged() {
  // A new parent means another rect to measure against, so cached rects go stale before components
  // hear of the move.
  NoteShapeChange();
  if (!gameObject()) return;
  for (auto& c : gameObject()->components())
    if (!c->destroyPending()) c->OnTransformParentChanged();
}

void RectTransform::OnChildrenChanged() {
  NoteShapeChange();
  if (!gameObject()) return;
  for (auto& c : gameObject()->components())
    if (!c->destroyPending()) c->OnTransformChildrenChanged();
}

}  // namespace engine
