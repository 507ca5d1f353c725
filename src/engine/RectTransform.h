#pragma once
// The transform of UI objects: a rectangle placed by anchors and pivot inside its parent's rect.
//
// The anchored position is not stored: it is read from the local position against the anchor
// reference point, so moving a UI object through its plain transform (world moves, tweens) and
// through its rect stays one and the same thing. Changing a rect's size, anchors or pivot keeps the
// anchored positions of the rect and of everything below it.
#include <array>
#include <functional>

#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector3 anchoredPosition3D() const;
  void set_anchorMin(Vector2 v);
  void set_anchorMax(Vector2 v);
  void set_pivot(Vector2 v);
  void set_anchoredPosition(Vector2 v);
  void set_anchoredPosition3D(Vector3 v);
  void set_sizeDelta(Vector2 v);
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);

  // The rectangle in local space: its origin sits at the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 out[4]) const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // The rect of the parent rect transform, or an empty rect at the origin.
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Any rect in the scene changed shape: bumps the version that layout and vertex caches compare.
  static void NoteShapeChange();

 protected:
  void OnHierarchyChanged() override;
  void OnChildrenChanged() override;

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  // Applies a change of shape while keeping the anchored positions of this rect and of every rect
  // below it, then tells the components whose size changed.
  void ChangeShape(const std::function<void()>& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Rect rect_{};
  mutable unsigned long long rectVersion_ = 0;
  static inline unsigned long long shapeVersion_ = 1;
};

}  // namespace engine
