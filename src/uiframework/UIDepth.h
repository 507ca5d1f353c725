#pragma once
// Puts an effect (or any renderers) at a sorting order of a base plus its form's order: through an
// override canvas on the object for UI graphics, else through the sorting order of every renderer
// of the object and below it.
#include "uiframework/CUIComponent.h"

class UIDepth : public CUIComponent {
 public:
  int order = 1;
  int addSortingOrder = 0;
  bool isUI = false;
  bool autoSetOrder = false;

  void ResetOrder();
  void Init();
  void SetSortingOrder(int sortingOrder) override;
  int GetSortingOrder() const { return order + addSortingOrder; }

  void OnStart() override;
};
