/*
 * Stores settings without applying them: the setters change only these fields, and the defaults
 * are full alpha with input on and parent groups respected.
 */
#pragma once
// Alpha and input switches for a whole subtree.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
 public:
  float alpha() const { return alpha_; }
  // Clamped so that readers get 0 to 1: 1.5 is stored as 1, -0.2 as 0.
  void set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void set_interactable(bool i) { interactable_ = i; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool i) { ignoreParentGroups_ = i; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
