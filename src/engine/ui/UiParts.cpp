/*
 * Slow path behind UiParts::Of: Refresh makes sure the object's slot holds a UiParts and compares
 * component versions, and Rebuild then sorts the live components into the fields by casting each
 * one.
 */
#include "engine/ui/UiParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
template <class T>
void TakeFirst(T*& slot, Component* c) {
  // The first match in component order wins, which relies on Rebuild nulling the slots beforehand.
  if (!slot) slot = dynamic_cast<T*>(c);
}
}  // namespace

const UiParts& UiParts::Refresh(const GameObject& g) {
  ObjectSlot* slot = g.systemSlot();
  // The tag's address identifies the slot's type, so the static_cast below is valid only after
  // this check.
  if (!slot || slot->owner != &ownerTag_) {
    g.set_systemSlot(std::make_unique<UiParts>());
    slot = g.systemSlot();
  }
  auto* parts = static_cast<UiParts*>(slot);
  if (parts->seenComponents != g.componentsVersion()) {
    parts->seenComponents = g.componentsVersion();
    parts->Rebuild(g);
  }
  return *parts;
}

void UiParts::Rebuild(const GameObject& g) {
  canvas = nullptr;
  scaler = nullptr;
  group = nullptr;
  imageMask = nullptr;
  rectMask = nullptr;
  graphics.clear();
  controllers.clear();
  for (auto& owned : g.components()) {
    Component* c = owned.get();
    // Skipped before any cast, so with two canvases, the first pending destruction, the second is
    // taken.
    if (c->destroyPending()) continue;
    TakeFirst(canvas, c);
    TakeFirst(scaler, c);
    TakeFirst(group, c);
    TakeFirst(imageMask, c);
    TakeFirst(rectMask, c);
    if (auto* gr = dynamic_cast<Graphic*>(c)) graphics.push_back({gr, dynamic_cast<MaskableGraphic*>(gr)});
    if (auto* lc = dynamic_cast<ILayoutController*>(c))
      controllers.push_back(
          {c, lc, dynamic_cast<ILayoutElement*>(c), dynamic_cast<ILayoutSelfController*>(c) != nullptr});
  }
}

}  // namespace engine
