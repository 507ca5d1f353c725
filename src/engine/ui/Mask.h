#pragma once
// Clipping of a subtree to a rect. The image mask clips to its own rect, not to the sprite's
// outline: the game's masks are rectangles or rounded panels where the difference does not show.
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectMask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 sp, Camera* cam) override;
  RectTransform* rectTransform() const;
  Vector4 padding;  // left, bottom, right, top, shrinking the clip
};

class ImageMask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void set_showMaskGraphic(bool s) { showMaskGraphic_ = s; }
  bool IsRaycastLocationValid(Vector2 sp, Camera* cam) override;
  RectTransform* rectTransform() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
