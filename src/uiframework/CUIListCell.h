#pragma once
// The element of a list view. The cell alone knows its view; components inside it learn only
// their index.
#include "uiframework/CUIListElement.h"

class CUIListCell : public CUIListElement {
 public:
  void SetComponentBelongedList(engine::GameObject* go) override;
};
