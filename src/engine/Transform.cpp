/*
 * Keeps each transform's local placement and derives world values through its parents. A setter
 * that changes something calls Moved, which raises a version shared by all transforms and so
 * outdates every kept world matrix. World setters convert into the parent's space and go through
 * the local ones. SetParent keeps the parent pointer, the child lists and the engine's root list
 * in step.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Transform::set_localPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  Moved();
}
void Transform::set_localRotation(Quaternion q) {
  // Normalized before the comparison, because the stored rotation is normalized too.
  q = q.normalized();
  if (q == localRotation_) return;
  localRotation_ = q;
  Moved();
}
void Transform::set_localScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  Moved();
}

void Transform::Moved() {
  ++placementVersion_;
  GameObject::NoteSceneChange();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  // Kept until any transform moves: drawing, masks and hit tests ask for the same matrices many
  // times between two moves.
  if (worldVersion_ == placementVersion_) return world_;
  Matrix4x4 m = localMatrix();
  // The parent stands on the left, so a point passes through the local matrix first and the
  // parent's after it.
  if (parent_) m = parent_->localToWorldMatrix() * m;
  world_ = m;
  worldVersion_ = placementVersion_;
  return m;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 p) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // With parent P and grandparent G this builds G * P * local.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::set_rotation(Quaternion q) {
  set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies the scales axis by axis and ignores rotations in between, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::Translate(Vector3 d, bool worldSpace) {
  if (worldSpace)
    set_position(position() + d);
  else
    set_position(position() + rotation() * d);
}

// Multiplying on the right turns around the transform's own axes rather than the parent's.
void Transform::Rotate(Vector3 e) { set_localRotation(localRotation_ * Quaternion::Euler(e)); }

// A transform counts as its own child here, which lets SetParent refuse the transform itself as
// well as its descendants.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + name() + "' cannot become a child of its own descendant '" + p->name() + "'");
    return;
  }
  // Read before the parent changes, since these values are derived from the old ancestors.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Engine& e = Engine::Get();
  Transform* old = parent_;
  // A new parent changes the world matrix even when the local values stay the same.
  Moved();
  RectTransform::NoteShapeChange();
  if (old) {
    std::erase(old->children_, this);
  } else {
    e.RemoveRoot(gameObject());
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
  } else {
    e.AddRoot(gameObject());
  }
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 3 gives local 2. A parent scale of 0 cannot be divided
    // out, so the world value is taken as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_localScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  if (old) old->OnChildrenChanged();
  if (p) p->OnChildrenChanged();
  OnHierarchyChanged();
  // A root has no parent to switch it off, so true is passed.
  gameObject()->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size()))
    throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " + name());
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& r = Engine::Get().roots();
    auto it = std::find(r.begin(), r.end(), gameObject());
    return it == r.end() ? 0 : static_cast<int>(it - r.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // Clamped after the removal, when the list is one shorter: with three children, index 3 becomes
  // 2, the last place. SetAsLastSibling relies on this when it passes the full count.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  GameObject::NoteSceneChange();
  parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Goes down one name at a time. Empty parts are skipped, so "a//b" finds the same as "a/b" and an
// empty path gives this transform. At each level the first matching child is final: a later one of
// the same name is not tried if the rest of the path fails.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size() && cur) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (Transform* c : cur->children_)
        if (c->name() == part && !c->gameObject()->destroyPending()) {
          next = c;
          break;
        }
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

std::string Transform::GetPath() const {
  std::string p = name();
  // Each ancestor's name goes in front, so the path starts at the root.
  for (Transform* t = parent_; t; t = t->parent_) p = t->name() + "/" + p;
  return p;
}

}  // namespace engine
