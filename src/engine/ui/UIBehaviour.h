#pragma once
// Base of the UI components: tells them when their rect changed size or their place in the tree.
#include "engine/Component.h"

namespace engine {

// The three notices themselves are component hooks, sent by the rect transform.
class UIBehaviour : public MonoBehaviour {
 public:
  bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
