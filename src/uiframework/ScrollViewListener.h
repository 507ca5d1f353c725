#pragma once
// Paged horizontal scrolling: after a drag the list settles on the nearest page, and the help
// screen linked to it is told which page (1-based) the player is now looking at.
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

class DescriptionUICtrl;

class ScrollViewListener : public engine::UIBehaviour, public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
 public:
  engine::Handle<DescriptionUICtrl> descriptionUI;
  float snapSeconds = 0.2f;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // The page nearest to the list's present place, 1-based; 0 when the list has no pages.
  int NearestPage() const;
  void SnapTo(int page);
};
