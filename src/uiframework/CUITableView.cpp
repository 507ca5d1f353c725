/*
 * Lays out a scrolling grid that keeps cells only for the items in or near the view. Setting the
 * count, refreshing or scrolling recalculates the grid and content size at once and marks the
 * table dirty; the next OnUpdate then runs DoLayout, which parks cells that left the range and
 * fills the slots that entered it. Cells move between a used and an unused list, and the
 * onInitItem callback fills them. The last index range is remembered so that a pass only places
 * items that are new to it.
 */
#include "uiframework/CUITableView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "framework/ProfilerSample.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  using T = CUITableView;
  r.Register<CUITableView>("CUITableView")
      .Field("m_ScrollView", &T::m_ScrollView)
      .Enum("m_StartCorner", &T::m_StartCorner, {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}})
      .Enum("m_StartAxis", &T::m_StartAxis, {{"Horizontal", 0}, {"Vertical", 1}})
      .Field("m_CellSize", &T::m_CellSize)
      .Field("m_Spacing", &T::m_Spacing)
      .Enum("m_Constraint", &T::m_Constraint, {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}})
      .Property("m_ConstraintCount", &T::constraintCount, [](T& t, int n) { t.m_ConstraintCount = std::max(1, n); })
      .Property("m_CachaeSize", &T::CachaeSize, [](T& t, int n) { t.m_CachaeSize = std::max(0, n); })
      // Padding as [left, right, top, bottom].
      .Property("m_Padding",
                [](const T& t) {
                  // The rectangle is just a carrier for four numbers: its width and height hold
                  // the top and bottom padding.
                  const engine::RectOffset p = t.m_Padding;
                  return engine::Rect{static_cast<float>(p.left), static_cast<float>(p.right),
                                      static_cast<float>(p.top), static_cast<float>(p.bottom)};
                },
                [](T& t, engine::Rect p) {
                  t.m_Padding = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.width),
                                 static_cast<int>(p.height)};
                })
      .Enum("m_ChildAlignment", static_cast<engine::TextAnchor T::*>(&T::m_ChildAlignment),
            {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
             {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
});

// The lower bound is tested first: with an upper bound below it (no items) the result is that bound.
int ClampLowFirst(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
int CeilDiv(int items, int per) {
  // Rounds up so that a part-filled line counts: 10 items at 4 per line give 3. A line length of
  // 0, which a fixed count with no items can produce, gives 0 lines.
  return per <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<float>(items) / static_cast<float>(per)));
}
}  // namespace

engine::RectTransform* CUITableView::scrollRectTrans() {
  // Looked up on first use and then kept; it stays null while there is no scroll view.
  if (!m_scrollRectTrans && m_ScrollView)
    m_scrollRectTrans = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(m_ScrollView->transform()));
  return m_scrollRectTrans.get();
}

void CUITableView::OnCreate() {
  // A scroll view that is already set wins over one found among the parents.
  if (!m_ScrollView)
    m_ScrollView = engine::Handle<engine::ScrollView>(gameObject()->GetComponentInParent<engine::ScrollView>(true));
  if (!m_ScrollView) {
    LOG::Error("CUITableView: " + gameObject()->name() + " 没有滚动视图");
    return;
  }
  m_ScrollView->onValueChanged += engine::Delegate<void(engine::Vector2)>::Bind(this, &CUITableView::OnScrollChanged);
}

void CUITableView::OnDestroy() {
  if (m_ScrollView)
    m_ScrollView->onValueChanged -= engine::Delegate<void(engine::Vector2)>::Bind(this, &CUITableView::OnScrollChanged);
}

void CUITableView::OnUpdate() {
  // The second flag stops a layout from starting inside another. If DoLayout leaves early, the
  // table stays dirty and is tried again on the next update.
  if (!m_isDirty || m_isDoLayouting) return;
  m_isDoLayouting = true;
  DoLayout();
  m_isDoLayouting = false;
}

void CUITableView::SetItemCount(int count) {
  // Makes cells that stay in range go through onInitItem again, since their items may have
  // changed.
  m_needUpdateItem = true;
  m_itemCount = count;
  m_isDirty = true;
  DoCalculateLayout();
}

void CUITableView::UpdateItems() {
  m_isDirty = true;
  m_needUpdateItem = true;
  DoCalculateLayout();
}

void CUITableView::UpdateLayout() {
  // Unlike UpdateItems, this doesn't ask for the cells that stay in range to be filled again.
  m_isDirty = true;
  DoCalculateLayout();
}

std::shared_ptr<CTableCell> CUITableView::GetCellItem(int, int) {
  // Takes the cell parked last, whatever the index; null means that none is parked.
  if (m_unUseItemTrans.empty()) return nullptr;
  std::shared_ptr<CTableCell> cell = m_unUseItemTrans.back();
  m_unUseItemTrans.pop_back();
  return cell;
}

void CUITableView::OnScrollChanged(engine::Vector2) {
  if (engine::RectTransform* own = rectTransform()) m_lastPosition = own->anchoredPosition();
  m_isDirty = true;
  DoCalculateLayout();
}

void CUITableView::DoCalculateLayout() {
  engine::RectTransform* view = scrollRectTrans();
  engine::RectTransform* own = rectTransform();
  if (!view || !own) return;
  const float W = view->rect().width, H = view->rect().height;
  m_contentSize = {W, H};
  // A size of zero or less becomes the view's size and is stored, so later passes keep that value.
  if (m_CellSize.x <= 0) m_CellSize.x = W;
  if (m_CellSize.y <= 0) m_CellSize.y = H;
  // A view without size gives cells without size; there is nothing to lay out until it has one.
  if (m_CellSize.x + m_Spacing.x <= 0 || m_CellSize.y + m_Spacing.y <= 0) return;
  const float padH = static_cast<float>(m_Padding.horizontal()), padV = static_cast<float>(m_Padding.vertical());
  int countX = 1, countY = 1;
  switch (m_Constraint) {
    case Constraint::Flexible:
      // n cells need only n - 1 gaps, so one spacing is added before dividing. With W 310, padding
      // 20, cells of 90 and spacing 10 this is 300.001 / 100, giving 3 columns; the 0.001 keeps an
      // exact fit from rounding down to 2.
      countX = std::max(1, static_cast<int>(std::floor((W - padH + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x))));
      countY = std::max(1, static_cast<int>(std::floor((H - padV + m_Spacing.y + 0.001f) / (m_CellSize.y + m_Spacing.y))));
      break;
    case Constraint::FixedColumnCount:
      countX = m_ConstraintCount;
      // Rounds up, with 0.001 taken off so that float error can't add a row: 10 items in 3 columns
      // give 4 rows, 9 give 3.
      countY = static_cast<int>(std::ceil(static_cast<float>(m_itemCount) / static_cast<float>(m_ConstraintCount) - 0.001f));
      break;
    case Constraint::FixedRowCount:
      countY = m_ConstraintCount;
      countX = static_cast<int>(std::ceil(static_cast<float>(m_itemCount) / static_cast<float>(m_ConstraintCount) - 0.001f));
      break;
  }
  if (m_StartAxis == Axis::Horizontal) {
    cellsPerMainAxis = countX;
    // A single short line counts only its real cells, so alignment uses its true width: 4 columns
    // with 2 items give 2. cellsPerMainAxis keeps the unclamped 4.
    m_numOfX = ClampLowFirst(countX, 1, m_itemCount);
    m_numOfY = CeilDiv(m_itemCount, cellsPerMainAxis);
  } else {
    cellsPerMainAxis = countY;
    m_numOfY = ClampLowFirst(countY, 1, m_itemCount);
    m_numOfX = CeilDiv(m_itemCount, cellsPerMainAxis);
  }
  const engine::Vector2 required{m_CellSize.x * static_cast<float>(m_numOfX) + m_Spacing.x * static_cast<float>(m_numOfX - 1),
                                 m_CellSize.y * static_cast<float>(m_numOfY) + m_Spacing.y * static_cast<float>(m_numOfY - 1)};
  // The content grows only across the start axis, and never below the view's size: rows filled
  // sideways make it taller, columns filled downwards make it wider.
  if (m_StartAxis == Axis::Horizontal) m_contentSize.y = std::max(H, required.y + padV);
  else m_contentSize.x = std::max(W, required.x + padH);
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_contentSize.x);
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, m_contentSize.y);
  SetLayoutInputForAxis(m_contentSize.x, m_contentSize.x, 1, 0);
  SetLayoutInputForAxis(m_contentSize.y, m_contentSize.y, 1, 1);
  m_cellStartOffset = {GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  // Leaves the table dirty so that a layout follows; DoLayout calls this first and clears the flag
  // at its end.
  m_isDirty = true;
}

void CUITableView::DoLayout() {
  ProfilerSample sample("DoReLayout()");
  DoCalculateLayout();
  engine::RectTransform* own = rectTransform();
  engine::RectTransform* view = scrollRectTrans();
  if (!own || !view || !m_ScrollView) return;
  if (m_CellSize.x + m_Spacing.x <= 0 || m_CellSize.y + m_Spacing.y <= 0) return;
  const engine::Rect ownRect = own->rect();
  if ((m_StartAxis == Axis::Horizontal ? ownRect.width : ownRect.height) == 0) return;
  const float W = view->rect().width, H = view->rect().height;
  // A margin in layout units, not a number of cells, added on both sides of the view.
  const float cache = static_cast<float>(m_CachaeSize);
  int min = 0, max = 0;
  if (m_itemCount >= 1) {
    int first = 0, last = 0, lineCells = 0;
    if (m_StartAxis == Axis::Vertical) {
      float scroll = m_contentSize.x - W;
      // The normalized position is scaled by the hidden length: content 1000 wide in a view of 400
      // at 0.5 is scrolled by 300.
      scroll = scroll <= 0 ? 0 : scroll * m_ScrollView->horizontalNormalizedPosition();
      const float step = m_CellSize.x + m_Spacing.x;
      first = std::max(0, static_cast<int>(std::floor((scroll - cache - m_cellStartOffset.x) / step)));
      last = std::min(m_numOfX, static_cast<int>(std::ceil((m_cellStartOffset.x + scroll + W + cache) / step)));
      lineCells = m_numOfY;
    } else {
      float scroll = m_contentSize.y - H;
      // The vertical position is 1 at the top, so it is inverted to measure from there.
      scroll = scroll <= 0 ? 0 : scroll * (1 - m_ScrollView->verticalNormalizedPosition());
      const float step = m_CellSize.y + m_Spacing.y;
      first = std::max(0, static_cast<int>(std::nearbyint((scroll - cache - m_cellStartOffset.y) / step)));
      last = std::min(m_numOfY, static_cast<int>(std::nearbyint((scroll + H + cache - m_cellStartOffset.y) / step)));
      lineCells = m_numOfX;
    }
    min = std::clamp(first * lineCells, 0, m_itemCount - 1);
    max = std::clamp(last * lineCells, min + 1, m_itemCount);
  }
  // Runs backwards because entries are erased on the way, and before the filling loop so that
  // cells parked here can be reused in the same pass.
  for (size_t i = m_useItemTrans.size(); i-- > 0;) {
    std::shared_ptr<CTableCell> cell = m_useItemTrans[i];
    if (cell->index < min || cell->index >= max) {
      m_unUseItemTrans.push_back(cell);
      cell->Deactive();
      m_useItemTrans.erase(m_useItemTrans.begin() + static_cast<long>(i));
    } else if (m_needUpdateItem && onInitItem) {
      onInitItem(cell, cell->index, cellsPerMainAxis);
    }
  }
  for (int index = min; index < max; ++index) {
    // These items were handled by the previous pass. Going from [0, 8) to [4, 12), only 8 to 11
    // are placed.
    if (index >= m_lastMinIndex && index < m_lastMaxIndex) continue;
    int column = 0, row = 0;
    if (cellsPerMainAxis > 0) {
      // With 4 per line, item 6 is column 2, row 1 when lines run sideways, and column 1, row 2
      // when they run down.
      if (m_StartAxis == Axis::Horizontal) {
        column = index % cellsPerMainAxis;
        row = index / cellsPerMainAxis;
      } else {
        column = index / cellsPerMainAxis;
        row = index % cellsPerMainAxis;
      }
    }
    // Starting from the right or the bottom mirrors the grid: with 4 columns, column 0 becomes 3.
    if (m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight) column = m_numOfX - 1 - column;
    if (m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight) row = m_numOfY - 1 - row;
    const float x = m_cellStartOffset.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column);
    const float y = m_cellStartOffset.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row);
    std::shared_ptr<CTableCell> cell = GetCellItem(index, cellsPerMainAxis);
    // The callback gets a null cell when none was parked; if it is still null afterwards, the slot
    // is skipped.
    if (onInitItem) onInitItem(cell, index, cellsPerMainAxis);
    if (!cell) {
      LOG::Error("没有创建item接口");
      continue;
    }
    // Set after the callback, so during it a reused cell still carries its old index; callbacks
    // should use the index they are passed.
    cell->index = index;
    m_useItemTrans.push_back(cell);
    SetChildAlongAxis(cell->trans.get(), 0, x, m_CellSize.x);
    SetChildAlongAxis(cell->trans.get(), 1, y, m_CellSize.y);
  }
  m_lastMinIndex = min;
  m_lastMaxIndex = max;
  // Both flags are cleared only after a full pass, so an early return above keeps the requests.
  m_needUpdateItem = false;
  m_isDirty = false;
}
