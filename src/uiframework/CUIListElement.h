#pragma once
// One element of a virtualised list: shown and hidden by the list as it enters and leaves the
// view, placed by the list's rectangle, and told whether it is the selected one.
#include <string>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/stRect.h"

class CUIListElement : public CUIComponent {
 public:
  engine::Vector2 m_defaultSize;
  int m_index = 0;
  enPivotType m_pivotType = enPivotType::LeftTop;
  stRect m_rect;
  bool m_useSetActiveForDisplay = true;
  bool m_autoAddUIEventScript = false;
  engine::MulticastDelegate<void()> onSelected;
  engine::Handle<engine::CanvasGroup> m_canvasGroup;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  virtual engine::Vector2 GetDefaultSize() const { return m_defaultSize; }
  // Element classes show their selected look here.
  virtual void ChangeDisplay(bool selected) {}

  void Enable(CUIList* list, int index, const std::string& name, const stRect& rect, bool selected);
  void Disable();
  void SetRect(const stRect& rect);
  virtual void SetComponentBelongedList(engine::GameObject* go);
  void InitRectTransform();
  // For templates: a press on the element selects it in its list.
  virtual void OnSelected(engine::PointerEventData& eventData);
  void CustomGameToFalse();
  bool IsShown() const;

 protected:
  engine::RectTransform* rect() const;
};
