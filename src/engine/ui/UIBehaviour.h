#pragma once
// Base of the UI components: tells them when their rect changed size or their place in the tree.
#include "engine/Component.h"

namespace engine {

class UIBehaviour : public MonoBehaviour {
 public:
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
