#pragma once
// Position, rotation and scale in a parent-child hierarchy.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 lossyScale() const;

  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg);

  Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale as far as possible.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by slash-separated path of names, inactive ones included; null when missing.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  std::string GetPath() const;

  bool ReceivesFrameHooks() const override { return false; }

 protected:
  friend class GameObject;
  friend class ObjectRegistry;
  // Lets rect transforms relayout when their parent or their own values change.
  virtual void OnHierarchyChanged() {}
  virtual void OnChildrenChanged() {}

  // Every write of the local placement fields goes through here (or the setters above).
  void Moved();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

 private:
  // Bumped by any move or re-parenting anywhere; a kept world matrix is good while it matches.
  static inline unsigned long long placementVersion_ = 1;
  mutable unsigned long long worldVersion_ = 0;
  mutable Matrix4x4 world_{};
};

}  // namespace engine
