#pragma once
// The transform of UI objects: a rectangle placed by anchors and pivot inside its parent's rect.
#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; }
  void set_pivot(Vector2 v) { pivot_ = v; }
  void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }

 protected:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
