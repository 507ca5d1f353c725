/*
 * Declares the list's settings, its layout state and its element pools, together with the hooks a
 * derived list overrides. Settings feed ProcessElements, which produces the rectangles and the
 * content size, while handles to elements pass back and forth between the used and parked vectors.
 * The protected hooks replace single decisions, such as where the scroll position lives or which
 * parked element is taken, so a derived list can keep the shared layout loop.
 */
#pragma once
// A list or grid of elements inside a scroll view. With m_useOptimized only the elements whose
// rectangle meets the view exist; the others are parked (hidden) and reused as the content
// moves, so a list of any length costs a screenful of objects.
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/CUIListElement.h"
#include "uiframework/stRect.h"

class CUIList : public CUIComponent {
 public:
  engine::Handle<engine::ScrollView> m_scrollRect;
  engine::Handle<engine::Scrollbar> m_scrollBar;
  engine::Handle<engine::GameObject> m_content;
  engine::Handle<engine::GameObject> m_ZeroTipsObj;
  engine::Handle<engine::GameObject> m_elementTemplate;
  enUIListType m_listType = enUIListType::Vertical;
  int m_elementAmount = 0;
  engine::Vector2 m_elementSpacing;
  // Start of the first element along the scroll axis. Vertical kinds add it to y, which falls
  // downwards, so there a negative value moves away from the top.
  float m_elementLayoutOffset = 0;
  int m_selectedElementIndex = -1;
  int m_lastSelectedElementIndex = -1;
  // Elements in use. Without m_useOptimized the position in here is the element's index, which
  // GetElemenet relies on; with it the order is arbitrary.
  std::vector<engine::Handle<CUIListElement>> m_usedElementList;
  std::vector<engine::Handle<CUIListElement>> m_unUsedElementList;
  std::string m_elementName;
  engine::Vector2 m_elementDefaultSize;
  // Empty means each element has the default size; otherwise it holds one entry per element.
  std::optional<std::vector<engine::Vector2>> m_elementsSize;
  // Filled only with m_useOptimized, and may be longer than m_elementAmount after the count drops.
  std::vector<stRect> m_elementsRect;
  engine::Vector2 m_scrollAreaSize;
  engine::Handle<engine::RectTransform> m_contentRectTransform;
  // Includes what ResizeContent adds for centring or to fill the view.
  engine::Vector2 m_contentSize;
  // CustomUpdate keeps this current only while m_scrollDispathEvent is set and
  // m_isDisableScrollRect is not.
  engine::Vector2 m_lastContentPosition;
  // Scrolling does not park the element with this index; -1 means none.
  int m_currentDraggedElementIndex = -1;
  engine::Vector2 m_contentLastAnchoredPosition{16777215, 16777215};
  bool m_useOptimized = false;
  bool m_scrollDispathEvent = false;
  bool m_isDisableScrollRect = false;
  bool m_alwaysDispatchSelectedChangeEvent = false;
  bool m_autoCenteredElements = false;
  // Takes effect only with m_autoCenteredElements, and only in the two kinds that are not grids.
  bool m_autoCenteredBothSides = false;
  float m_fSpeed = 0.2f;
  // Runs for reused elements as well as new ones; the element is null if none could be made.
  engine::MulticastDelegate<void(CUIList*, int, CUIListElement*)> onInitElement;
  engine::MulticastDelegate<void(engine::Vector2)> onResizeContent;
  std::string rootName;
  engine::Handle<CUIListElement> c;
  engine::Handle<engine::GameObject> needDestroyGame;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void CustomUpdate() override;

  virtual void SelectElement(int index, bool isDispatchSelectedChangeEvent);
  virtual bool IsSelectedIndex(int index) const { return m_selectedElementIndex == index; }
  // Drops sizes given earlier, so all elements return to the default size.
  void SetCount(int amount) { SetCount(amount, std::nullopt); }
  virtual void SetCount(int amount, const std::optional<std::vector<engine::Vector2>>& sizes);
  virtual void ProcessElements();
  virtual void ResizeContent(engine::Vector2& size, bool resetPosition);

  void SetPrefab(engine::GameObject* elementTemplate);
  int GetSelectedIndex() const { return m_selectedElementIndex; }
  int GetLastSelectedIndex() const { return m_lastSelectedElementIndex; }
  CUIListElement* GetSelectedElement() const { return GetElemenet(m_selectedElementIndex); }
  CUIListElement* GetLastSelectedElement() const { return GetElemenet(m_lastSelectedElementIndex); }
  CUIListElement* GetElemenet(int index) const;
  int GetElementAmount() const { return m_elementAmount; }
  engine::Vector2 GetEelementDefaultSize() const { return m_elementDefaultSize; }
  engine::Vector2 GetContentSize() const { return m_contentSize; }
  engine::Vector2 GetScrollAreaSize() const { return m_scrollAreaSize; }
  engine::Vector2 GetContentPosition() const { return m_lastContentPosition; }
  // Content stretched to exactly the view's size does not need scrolling.
  bool IsNeedScroll() const { return m_contentSize.x > m_scrollAreaSize.x || m_contentSize.y > m_scrollAreaSize.y; }
  bool IsElementInScrollArea(int index) const;
  int GetMaxIndexInScrollArea() const;
  void MoveElementInScrollArea(int index, bool moveImmediately);
  void MoveContent(engine::Vector2 offset);
  void ResetContentPosition();
  void SetCurrentDraggedElementIndex(int index) { m_currentDraggedElementIndex = index; }
  void RecycleElement(CUIListElement* element, bool disableElement);
  void RecycleElement(bool disableElement);
  void RefreshContentSize();
  void DestryGmaeobje();
  void ProcessUnUsedElement();
  bool UpdateElementsScroll();

 protected:
  // What the list view does differently from the list.
  virtual void SetUpContent();
  // Reading, moving and resetting the scroll position all go through this transform; null reads as
  // {0, 0} and makes moves do nothing.
  virtual engine::RectTransform* ScrollPositionHolder() const { return m_contentRectTransform.get(); }
  virtual CUIListElement* TakeParkedElement();
  virtual std::string ElementName() const { return m_elementName; }
  // When false, grid kinds do not advance the offset in LayoutElement.
  virtual bool SupportsKind() const { return true; }
  virtual bool CentresGrids() const { return true; }
  virtual bool KeepsContentAtLeastView() const { return true; }
  virtual bool RecordsContentMoves() const { return true; }
  // The list takes one size per element along its direction; the view takes both.
  virtual bool SizesOnBothAxes() const { return false; }

  engine::Vector2 ScrollPosition() const;
  bool IsRectInScrollArea(const stRect& rect) const { return rect.MeetsArea(ScrollPosition(), m_scrollAreaSize); }
  stRect LayoutElement(int index, engine::Vector2& contentSize, engine::Vector2& offset) const;
  CUIListElement* CreateElement(int index, const stRect& rect);
  const stRect* RectOf(int index) const;

 private:
  bool IsVertical() const { return m_listType == enUIListType::Vertical || m_listType == enUIListType::VerticalGrid; }
  void PruneDead();
};
