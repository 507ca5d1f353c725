/*
 * Lays out a list or grid, creates or reuses its elements, and scrolls and selects among them.
 * Initialize gathers the view and the template and ends in SetCount, which parks the elements in
 * use and has ProcessElements compute a rectangle for each index, take or clone elements and size
 * the content. With m_useOptimized, CustomUpdate then follows the content position and swaps
 * elements between the used and parked lists. Positions run from the content's top left corner
 * with y falling downwards, so scrolling down raises the content's y.
 */
#include "uiframework/CUIList.h"

#include <algorithm>

#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/LOG.h"
#include "uiframework/CUIForm.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIList>("CUIList")
      .Field("m_scrollRect", &CUIList::m_scrollRect)
      .Field("m_scrollBar", &CUIList::m_scrollBar)
      .Field("m_content", &CUIList::m_content)
      .Field("m_ZeroTipsObj", &CUIList::m_ZeroTipsObj)
      .Field("m_elementTemplate", &CUIList::m_elementTemplate)
      .Enum("m_listType", &CUIList::m_listType,
            {{"Vertical", 0}, {"Horizontal", 1}, {"VerticalGrid", 2}, {"HorizontalGrid", 3}})
      .Field("m_elementAmount", &CUIList::m_elementAmount)
      .Field("m_elementSpacing", &CUIList::m_elementSpacing)
      .Field("m_elementLayoutOffset", &CUIList::m_elementLayoutOffset)
      .Field("m_useOptimized", &CUIList::m_useOptimized)
      .Field("m_scrollDispathEvent", &CUIList::m_scrollDispathEvent)
      .Field("m_isDisableScrollRect", &CUIList::m_isDisableScrollRect)
      .Field("m_alwaysDispatchSelectedChangeEvent", &CUIList::m_alwaysDispatchSelectedChangeEvent)
      .Field("m_autoCenteredElements", &CUIList::m_autoCenteredElements)
      .Field("m_autoCenteredBothSides", &CUIList::m_autoCenteredBothSides)
      .Field("m_fSpeed", &CUIList::m_fSpeed);
});
}  // namespace

void CUIList::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  CUIComponent::Initialize(formScript);
  m_selectedElementIndex = m_lastSelectedElementIndex = m_currentDraggedElementIndex = -1;
  // Starts far from any ordinary position, so the first UpdateElementsScroll sees a move and does
  // its work.
  m_contentLastAnchoredPosition = {16777215, 16777215};
  if (!m_scrollRect) m_scrollRect = engine::Handle<engine::ScrollView>(GetComponentInChildren<engine::ScrollView>(gameObject()));
  if (!m_scrollBar) m_scrollBar = engine::Handle<engine::Scrollbar>(GetComponentInChildren<engine::Scrollbar>(gameObject()));
  // The order matters: SetUpContent finds the area and the content, SetPrefab the default size,
  // and the layout in SetCount uses all three.
  SetUpContent();
  SetPrefab(m_elementTemplate.get());
  SetCount(m_elementAmount, m_elementsSize);
}

void CUIList::SetUpContent() {
  if (engine::ScrollView* view = m_scrollRect.get()) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform())) m_scrollAreaSize = rt->rect().size();
    if (view->content()) m_content = engine::Handle<engine::GameObject>(view->content()->gameObject());
  }
  const bool horizontal = m_listType == enUIListType::Horizontal || m_listType == enUIListType::HorizontalGrid;
  if (m_scrollBar)
    m_scrollBar->set_direction(horizontal ? engine::Scrollbar::Direction::LeftToRight
                                          : engine::Scrollbar::Direction::BottomToTop);
  if (horizontal) LOG::Assert(static_cast<bool>(m_scrollRect), std::string("CUIList: 横向列表没有滚动视图"));
  if (engine::ScrollView* view = m_scrollRect.get()) {
    view->set_horizontal(horizontal);
    view->set_vertical(!horizontal);
    view->set_horizontalScrollbar(horizontal ? m_scrollBar.get() : nullptr);
    view->set_verticalScrollbar(horizontal ? nullptr : m_scrollBar.get());
  }
  if (m_content) {
    auto* rt = dynamic_cast<engine::RectTransform*>(m_content->transform());
    m_contentRectTransform = engine::Handle<engine::RectTransform>(rt);
    if (rt) {
      // With pivot and anchors at the top left, the anchored position reads as the scroll
      // distance: {0, 0} is the start, and a y of 50 means 50 units scrolled down.
      rt->set_pivot({0, 1});
      rt->set_anchorMin({0, 1});
      rt->set_anchorMax({0, 1});
      rt->set_anchoredPosition({0, 0});
      rt->set_localRotation(engine::Quaternion::identity());
      rt->set_localScale({1, 1, 1});
      m_lastContentPosition = rt->anchoredPosition();
    }
  }
}

void CUIList::SetPrefab(engine::GameObject* elementTemplate) {
  if (!elementTemplate) return;
  CUIListElement* element = elementTemplate->GetComponent<CUIListElement>();
  if (!element) return;
  // The template itself is initialised so that its default size is measured before anything is
  // cloned from it.
  element->Initialize(myForm.get());
  m_elementTemplate = engine::Handle<engine::GameObject>(elementTemplate);
  m_elementName = elementTemplate->name();
  m_elementDefaultSize = element->GetDefaultSize();
}

// An element can be destroyed while its handle stays in a list, so loops that dereference handles
// unchecked call this first.
void CUIList::PruneDead() {
  auto dead = [](const engine::Handle<CUIListElement>& h) { return !h.alive(); };
  std::erase_if(m_usedElementList, dead);
  std::erase_if(m_unUsedElementList, dead);
}

// A negative amount counts as zero, and a size list of another length rejects the whole call,
// leaving the old layout. Before initialisation the values are only stored, and Initialize passes
// them back in here.
void CUIList::SetCount(int amount, const std::optional<std::vector<engine::Vector2>>& sizes) {
  const int a = std::max(amount, 0);
  if (sizes && static_cast<int>(sizes->size()) != a) return;
  m_elementsSize = sizes;
  m_elementAmount = a;
  if (!m_isInitialized) return;
  PruneDead();
  // Parked without hiding: the new layout takes most of them straight back, so nothing flickers.
  for (auto& e : m_usedElementList) m_unUsedElementList.push_back(e);
  m_usedElementList.clear();
  ProcessElements();
  // Only what the new layout did not take back is still parked, so hiding must come after
  // ProcessElements.
  ProcessUnUsedElement();
  if (m_ZeroTipsObj) m_ZeroTipsObj->SetActive(amount <= 0);
}

void CUIList::ProcessElements() {
  m_contentSize = {0, 0};
  engine::Vector2 offset;
  if (IsVertical()) offset.y = m_elementLayoutOffset;
  else offset.x = m_elementLayoutOffset;
  if (m_useOptimized) m_elementsRect.reserve(static_cast<size_t>(m_elementAmount));
  const engine::Vector2 p = ScrollPosition();
  for (int i = 0; i < m_elementAmount; ++i) {
    const stRect rect = LayoutElement(i, m_contentSize, offset);
    if (m_useOptimized) {
      // Entries are overwritten in place and a longer old tail is kept: going from 10 elements to
      // 4 leaves 10 rectangles, so readers must also check m_elementAmount.
      if (i < static_cast<int>(m_elementsRect.size())) m_elementsRect[static_cast<size_t>(i)] = rect;
      else m_elementsRect.push_back(rect);
      if (!rect.MeetsArea(p, m_scrollAreaSize)) continue;
    }
    CreateElement(i, rect);
  }
  ResizeContent(m_contentSize, false);
}

// Places one element at offset, then advances offset for the next, so calls must run in index
// order from a fresh offset. In a vertical list with height 100, spacing 10 and no layout offset,
// elements start at y 0, -110 and -220.
stRect CUIList::LayoutElement(int index, engine::Vector2& contentSize, engine::Vector2& offset) const {
  // A listed size replaces the default only along the list's direction; grids ignore listed sizes
  // unless SizesOnBothAxes is true.
  engine::Vector2 own = m_elementDefaultSize;
  if (m_elementsSize && index < static_cast<int>(m_elementsSize->size())) {
    const engine::Vector2 listed = (*m_elementsSize)[static_cast<size_t>(index)];
    if (SizesOnBothAxes()) own = listed;
    else if (m_listType == enUIListType::Horizontal) own.x = listed.x;
    else if (m_listType == enUIListType::Vertical) own.y = listed.y;
  }
  // Sizes drop their fraction, so 99.8 is laid out as 99.
  const float w = static_cast<float>(static_cast<int>(own.x));
  const float h = static_cast<float>(static_cast<int>(own.y));
  const stRect rect = stRect::At(offset, w, h, contentSize);
  switch (m_listType) {
    case enUIListType::Vertical:
      offset.y -= m_elementSpacing.y + h;
      break;
    case enUIListType::Horizontal:
      offset.x += m_elementSpacing.x + w;
      break;
    case enUIListType::VerticalGrid:
      if (!SupportsKind()) break;
      offset.x += m_elementSpacing.x + w;
      // Tests whether the next cell would still fit, using this cell's width. With width 100,
      // spacing 10 and an area 320 wide, cells start at 0, 110 and 220; a fourth would end at 430,
      // so it opens a new row.
      if (offset.x + w > m_scrollAreaSize.x) {
        offset.x = 0;
        offset.y -= m_elementSpacing.y + h;
      }
      break;
    case enUIListType::HorizontalGrid:
      if (!SupportsKind()) break;
      offset.y -= m_elementSpacing.y + h;
      if (-offset.y + h > m_scrollAreaSize.y) {
        offset.y = 0;
        offset.x += m_elementSpacing.x + w;
      }
      break;
  }
  return rect;
}

void CUIList::ResizeContent(engine::Vector2& size, bool resetPosition) {
  float cx = 0, cy = 0;
  const engine::Vector2 view = m_scrollAreaSize;
  if (m_autoCenteredElements) {
    switch (m_listType) {
      case enUIListType::Vertical:
        if (size.y < view.y) {
          // Content 300 high in a view of 500 gives -100, which lowers it by 100 and leaves equal
          // gaps above and below.
          cy = (size.y - view.y) * 0.5f;
          if (m_autoCenteredBothSides) cx = (view.x - size.x) * 0.5f;
        }
        break;
      case enUIListType::Horizontal:
        if (size.x < view.x) {
          cx = (view.x - size.x) * 0.5f;
          if (m_autoCenteredBothSides) cy = (size.y - view.y) * 0.5f;
        }
        break;
      case enUIListType::VerticalGrid:
        if (!CentresGrids()) break;
        if (size.x < view.x) {
          // Widens the content by the empty columns that would fit, so a short row is centred as
          // if it were full. From 210 with a step of 110 in a view of 500 it grows to 430, and cx
          // is 35.
          const float step = m_elementSpacing.x + m_elementDefaultSize.x;
          while (step > 0 && size.x + step <= view.x) size.x += step;
          cx = (view.x - size.x) * 0.5f;
        }
        break;
      case enUIListType::HorizontalGrid:
        if (!CentresGrids()) break;
        if (size.y < view.y) {
          const float step = m_elementSpacing.y + m_elementDefaultSize.y;
          while (step > 0 && size.y + step <= view.y) size.y += step;
          cy = (size.y - view.y) * 0.5f;
        }
        break;
    }
  }
  // Must follow the centring, which needs the real size; raised to the view first, the size would
  // leave nothing to centre. In the call from ProcessElements size is m_contentSize, so the
  // padding is kept there.
  if (KeepsContentAtLeastView()) {
    size.x = std::max(size.x, view.x);
    size.y = std::max(size.y, view.y);
  }
  if (engine::RectTransform* content = m_contentRectTransform.get()) {
    content->set_sizeDelta(size);
    if (resetPosition) content->set_anchoredPosition({0, 0});
    if (m_autoCenteredElements) {
      engine::Vector2 p = content->anchoredPosition();
      // Zero means this axis was not shifted, so its scroll position is left alone.
      if (cx != 0) p.x = cx;
      if (cy != 0) p.y = cy;
      content->set_anchoredPosition(p);
    }
  }
  onResizeContent(size);
}

// Takes the element parked longest. SetCount parks in list order, so if nothing was parked before,
// a full list gives index 0 its former object back, index 1 the next, and so on.
CUIListElement* CUIList::TakeParkedElement() {
  while (!m_unUsedElementList.empty()) {
    engine::Handle<CUIListElement> first = m_unUsedElementList.front();
    m_unUsedElementList.erase(m_unUsedElementList.begin());
    if (first) return first.get();
  }
  return nullptr;
}

// Prefers a parked element and clones only when none is left. Listeners of onInitElement must fill
// the element afresh, since a reused one may still hold another index's content, and must accept
// null when there is nothing to clone.
CUIListElement* CUIList::CreateElement(int index, const stRect& rect) {
  CUIListElement* element = TakeParkedElement();
  if (!element && m_elementTemplate && m_content) {
    engine::GameObject* clone = engine::Instantiate(*m_elementTemplate, m_content->transform(), false);
    clone->transform()->set_localPosition({0, 0, 0});
    clone->transform()->set_localScale({1, 1, 1});
    clone->transform()->set_localRotation(engine::Quaternion::identity());
    // Enable chooses between alpha and SetActive by the element's canvas group, which its
    // Initialize sets, so initialisation comes first.
    InitializeComponent(clone);
    element = clone->GetComponent<CUIListElement>();
  }
  c = engine::Handle<CUIListElement>(element);
  if (element) {
    element->Enable(this, index, ElementName(), rect, IsSelectedIndex(index));
    m_usedElementList.emplace_back(element);
  }
  onInitElement(this, index, element);
  return element;
}

engine::Vector2 CUIList::ScrollPosition() const {
  engine::RectTransform* holder = ScrollPositionHolder();
  return holder ? holder->anchoredPosition() : engine::Vector2{};
}

void CUIList::CustomUpdate() {
  if (myForm && myForm->IsClosed()) return;
  if (m_useOptimized) UpdateElementsScroll();
  if (RecordsContentMoves() && m_scrollRect && m_scrollDispathEvent && !m_isDisableScrollRect) {
    const engine::Vector2 p = ScrollPosition();
    if (p != m_lastContentPosition) m_lastContentPosition = p;
  }
}

// Parks what left the view, then fills what entered it. In that order an element leaving at one
// end can be reused at the other in the same call. Returns true if at least one element was
// brought into use.
bool CUIList::UpdateElementsScroll() {
  const engine::Vector2 p = ScrollPosition();
  if (p == m_contentLastAnchoredPosition) return false;
  m_contentLastAnchoredPosition = p;
  PruneDead();
  for (size_t i = 0; i < m_usedElementList.size();) {
    CUIListElement* e = m_usedElementList[i].get();
    if (!e->m_rect.MeetsArea(p, m_scrollAreaSize) && e->m_indexInlist != m_currentDraggedElementIndex) {
      e->Disable();
      m_unUsedElementList.push_back(m_usedElementList[i]);
      // The next element has moved into slot i, so i is not advanced here.
      m_usedElementList.erase(m_usedElementList.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  bool made = false;
  const int known = std::min(m_elementAmount, static_cast<int>(m_elementsRect.size()));
  for (int i = 0; i < known; ++i) {
    const stRect& rect = m_elementsRect[static_cast<size_t>(i)];
    if (!rect.MeetsArea(p, m_scrollAreaSize)) continue;
    // Scrolling leaves the used elements in no index order, so each index has to be searched for.
    const bool shown = std::any_of(m_usedElementList.begin(), m_usedElementList.end(),
                                   [i](const engine::Handle<CUIListElement>& h) { return h->m_index == i; });
    if (!shown) made = CreateElement(i, rect) != nullptr || made;
  }
  return made;
}

void CUIList::RecycleElement(CUIListElement* element, bool disableElement) {
  if (!element) return;
  if (disableElement) element->Disable();
  std::erase(m_usedElementList, engine::Handle<CUIListElement>(element));
  m_unUsedElementList.emplace_back(element);
}

void CUIList::RecycleElement(bool disableElement) {
  PruneDead();
  for (auto& e : m_usedElementList) {
    if (disableElement) e->Disable();
    m_unUsedElementList.push_back(e);
  }
  m_usedElementList.clear();
}

void CUIList::ProcessUnUsedElement() {
  for (auto& e : m_unUsedElementList)
    if (e) e->Disable();
}

// The last index is updated even on a repeated selection: selecting 2, then 5, then 5 again leaves
// both indices at 5 and notifies nobody the second time. An index without a live element is still
// recorded; Enable applies its selected look when it scrolls in, but onSelected does not fire
// then.
void CUIList::SelectElement(int index, bool isDispatchSelectedChangeEvent) {
  m_lastSelectedElementIndex = m_selectedElementIndex;
  m_selectedElementIndex = index;
  if (m_lastSelectedElementIndex == m_selectedElementIndex) return;
  if (CUIListElement* last = GetElemenet(m_lastSelectedElementIndex)) last->ChangeDisplay(false);
  if (CUIListElement* now = GetElemenet(index)) {
    now->ChangeDisplay(true);
    now->onSelected();
  }
}

CUIListElement* CUIList::GetElemenet(int index) const {
  if (index < 0 || index >= m_elementAmount) return nullptr;
  if (m_useOptimized) {
    for (auto& h : m_usedElementList)
      if (CUIListElement* e = h.get(); e && e->m_index == index) return e;
    return nullptr;
  }
  // Without m_useOptimized elements are created in index order, so position and index agree.
  return index < static_cast<int>(m_usedElementList.size()) ? m_usedElementList[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

// With m_useOptimized this also answers for elements that have no object at present. The pointer
// leads into m_elementsRect or an element, so do not keep it across a relayout.
const stRect* CUIList::RectOf(int index) const {
  if (index < 0 || index >= m_elementAmount) return nullptr;
  if (m_useOptimized)
    return index < static_cast<int>(m_elementsRect.size()) ? &m_elementsRect[static_cast<size_t>(index)] : nullptr;
  CUIListElement* e = GetElemenet(index);
  return e ? &e->m_rect : nullptr;
}

bool CUIList::IsElementInScrollArea(int index) const {
  const stRect* r = RectOf(index);
  return r && IsRectInScrollArea(*r);
}

int CUIList::GetMaxIndexInScrollArea() const {
  if (m_elementAmount == 0) return -1;
  int best = -1;
  for (auto& h : m_usedElementList)
    if (CUIListElement* e = h.get(); e && IsRectInScrollArea(e->m_rect)) best = std::max(best, e->m_index);
  return best;
}

void CUIList::MoveElementInScrollArea(int index, bool moveImmediately) {
  const stRect* r = RectOf(index);
  engine::RectTransform* holder = ScrollPositionHolder();
  if (!r || !holder) return;
  const engine::Vector2 p = holder->anchoredPosition();
  const engine::Vector2 target = p + r->OffsetIntoArea(p, m_scrollAreaSize);
  if (moveImmediately) {
    holder->set_anchoredPosition(target);
    return;
  }
  // The holder may be destroyed before the move ends, so the callback holds a handle and checks
  // it. The id set on the move lets ResetContentPosition and UnInitialize stop it.
  engine::Handle<engine::RectTransform> h(holder);
  engine::Tweens::MoveAnchored(holder, target, m_fSpeed)->SetId(this).OnComplete([h, target] {
    if (h) h->set_anchoredPosition(target);
  });
}

// Each axis is clamped only when it was asked to move. With content 1000 and an area of 400, x
// stays within -600 to 0 and y within 0 to 600.
void CUIList::MoveContent(engine::Vector2 offset) {
  engine::RectTransform* holder = ScrollPositionHolder();
  if (!holder) return;
  engine::Vector2 q = holder->anchoredPosition() + offset;
  if (offset.x != 0) {
    if (q.x > 0) q.x = 0;
    else if (m_contentSize.x + q.x < m_scrollAreaSize.x) q.x = m_scrollAreaSize.x - m_contentSize.x;
  }
  if (offset.y != 0) {
    if (q.y < 0) q.y = 0;
    else if (m_contentSize.y - q.y < m_scrollAreaSize.y) q.y = m_contentSize.y - m_scrollAreaSize.y;
  }
  holder->set_anchoredPosition(q);
}

void CUIList::ResetContentPosition() {
  // A running move would otherwise overwrite the reset position.
  engine::Tweens::Kill(this);
  if (engine::RectTransform* holder = ScrollPositionHolder()) holder->set_anchoredPosition({0, 0});
}

// Updates m_scrollAreaSize only; rectangles and content size keep their old layout until
// ProcessElements runs again.
void CUIList::RefreshContentSize() {
  if (engine::ScrollView* view = m_scrollRect.get())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform())) m_scrollAreaSize = rt->rect().size();
}

void CUIList::DestryGmaeobje() {
  if (needDestroyGame) engine::Object::Destroy(needDestroyGame.get());
}

void CUIList::UnInitialize() {
  if (!m_isInitialized) return;
  engine::Tweens::Kill(this);
  m_ZeroTipsObj.reset();
  m_usedElementList.clear();
  m_unUsedElementList.clear();
  m_elementName.clear();
  m_elementTemplate.reset();
  m_elementsSize.reset();
  m_elementsRect.clear();
  m_content.reset();
  m_contentRectTransform.reset();
  m_scrollRect.reset();
  m_scrollBar.reset();
  CUIComponent::UnInitialize();
}
