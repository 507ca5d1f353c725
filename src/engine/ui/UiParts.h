#pragma once
// What the canvas update needs of one object's components, found by type once and kept until the
// object's component list changes (a component added, marked for destruction or removed). The
// frame then reads it instead of casting every component of every object twice a frame.
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ImageMask;
class MaskableGraphic;
class RectMask;

// Kept in the object's system slot, which the UI system fills.
struct UiParts final : ObjectSlot {
  UiParts() : ObjectSlot(&ownerTag_) {}
  // The parts of `g`, found again only after its component list changed. Asked for every object
  // of every frame, so the common case stays in line.
  static const UiParts& Of(const GameObject& g) {
    ObjectSlot* slot = g.systemSlot();
    if (slot && slot->owner == &ownerTag_ && slot->seenComponents == g.componentsVersion())
      return *static_cast<const UiParts*>(slot);
    return Refresh(g);
  }

  struct Drawn {
    Graphic* graphic;
    MaskableGraphic* maskable;  // the same component when it can be masked, else none
  };
  struct Controller {
    Component* comp;
    ILayoutController* ctl;
    ILayoutElement* element;  // the same component when it also sizes itself, else none
    bool self;
  };
  // The first live component of each kind, as GetComponent would find it; pointers into the
  // owning object's own component list, valid until that list changes (which marks them stale).
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  CanvasGroup* group = nullptr;
  ImageMask* imageMask = nullptr;
  RectMask* rectMask = nullptr;
  std::vector<Drawn> graphics;  // in component order
  std::vector<Controller> controllers;  // in component order

  // Finds the parts again from the object's components (capacity kept, so a re-find rarely allocates).
  void Rebuild(const GameObject& g);

 private:
  static const UiParts& Refresh(const GameObject& g);
  static inline const char ownerTag_ = 0;
};

}  // namespace engine
