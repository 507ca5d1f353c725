#pragma once
// A grid table for long lists, on a scroll view's content: it sizes the content for all items and
// keeps cells only for the items in the view widened by m_CachaeSize on both sides. Cells leaving
// that window are parked and handed out again for items that enter it; the owner makes and fills
// cells through onInitItem.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "engine/ui/ScrollView.h"
#include "uiframework/CLayoutGroup.h"
#include "uiframework/CTableCell.h"

class CUITableView : public CLayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  // The cell may come in empty: the callback then makes one and hands it back.
  using OnInitItem = engine::MulticastDelegate<void(std::shared_ptr<CTableCell>& cell, int index, int cellNum)>;

  engine::Handle<engine::ScrollView> m_ScrollView;
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_CellSize{100, 100};
  engine::Vector2 m_Spacing{0, 0};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
  int m_CachaeSize = 100;
  std::function<int()> onCount;
  OnInitItem onInitItem;
  engine::Vector2 m_lastPosition{-9999, -9999};
  int m_lastMinIndex = 0, m_lastMaxIndex = 0;
  std::vector<std::shared_ptr<CTableCell>> m_useItemTrans;
  std::vector<std::shared_ptr<CTableCell>> m_unUseItemTrans;
  bool m_needUpdateItem = true;
  int m_itemCount = 0;
  engine::Vector2 m_contentSize;
  engine::Vector2 m_cellStartOffset;
  int m_numOfX = 0, m_numOfY = 0;
  int cellsPerMainAxis = 0;
  bool m_isDirty = false;
  bool m_isDoLayouting = false;

  engine::ScrollView* ScrollView() const { return m_ScrollView.get(); }
  void set_ScrollView(engine::ScrollView* v) { SetProperty(m_ScrollView, engine::Handle<engine::ScrollView>(v)); }
  Corner startCorner() const { return m_StartCorner; }
  void set_startCorner(Corner c) { SetProperty(m_StartCorner, c); }
  Axis startAxis() const { return m_StartAxis; }
  void set_startAxis(Axis a) { SetProperty(m_StartAxis, a); }
  engine::Vector2 cellSize() const { return m_CellSize; }
  void set_cellSize(engine::Vector2 v) { SetProperty(m_CellSize, v); }
  engine::Vector2 spacing() const { return m_Spacing; }
  void set_spacing(engine::Vector2 v) { SetProperty(m_Spacing, v); }
  Constraint constraint() const { return m_Constraint; }
  void set_constraint(Constraint c) { SetProperty(m_Constraint, c); }
  int constraintCount() const { return m_ConstraintCount; }
  void set_constraintCount(int n) { SetProperty(m_ConstraintCount, std::max(1, n)); }
  int CachaeSize() const { return m_CachaeSize; }
  void set_CachaeSize(int n) { SetProperty(m_CachaeSize, std::max(0, n)); }
  int itemCount() const { return m_itemCount; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void SetItemCount(int count);
  void UpdateItems();
  void UpdateLayout();
  std::vector<std::shared_ptr<CTableCell>>& GetItems() { return m_useItemTrans; }
  std::shared_ptr<CTableCell> GetCellItem(int idx, int cellNum);
  void TriggerComplete(const std::function<void()>& callback) {}
  void DoCalculateLayout();
  void DoLayout();
  void OnScrollChanged(engine::Vector2 normalizedPosition);

  void CalculateLayoutInputHorizontal() override { m_Tracker.Clear(); }
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

 protected:
  void AfterSetProperty() override { UpdateLayout(); }

 private:
  engine::RectTransform* scrollRectTrans();
  engine::Handle<engine::RectTransform> m_scrollRectTrans;
};
