// The table view: grid sizes and cell positions for corners, axes, constraints, padding, alignment
// and spacing against positions worked out by hand; the window of cells while scrolling; setters
// and a callback that makes no cell.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/ui/UiFixture.h"
#include "uiframework/CUITableView.h"
#include "uiframework/TableViewDemo.h"

namespace {

using Corner = CUITableView::Corner;
using Axis = CUITableView::Axis;
using Constraint = CUITableView::Constraint;

class TableViewTest : public uitest::UiTest {
 protected:
  CUITableView* table = nullptr;
  engine::ScrollView* scroll = nullptr;
  int made = 0;

  // A scroll view of `view` size whose content carries the table.
  void Build(engine::Vector2 view) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    engine::GameObject* sv = engine::GameObject::Create("ScrollView", true);
    sv->transform()->SetParent(canvas->transform(), false);
    RT(sv)->set_sizeDelta(view);
    sv->AddComponent<engine::Image>();
    engine::GameObject* content = engine::GameObject::Create("Content", true);
    content->transform()->SetParent(sv->transform(), false);
    RT(content)->set_anchorMin({0, 1});
    RT(content)->set_anchorMax({0, 1});
    RT(content)->set_pivot({0, 1});
    RT(content)->set_anchoredPosition({0, 0});
    scroll = sv->AddComponent<engine::ScrollView>();
    scroll->set_content(RT(content));
    scroll->set_horizontal(false);
    scroll->set_movementType(engine::ScrollView::MovementType::Clamped);
    scroll->set_inertia(false);
    table = content->AddComponent<CUITableView>();
    table->onInitItem += [this](std::shared_ptr<CTableCell>& cell, int index, int) {
      if (cell) return;
      engine::GameObject* g = engine::GameObject::Create("Cell", true);
      g->transform()->SetParent(table->transform(), false);
      cell = std::make_shared<CTableCell>(index, RT(g));
      ++made;
    };
  }
  // The cell's offset from the table's left and top edges, or (-1, -1) when no cell shows the item.
  engine::Vector2 Place(int index) {
    for (auto& cell : table->GetItems())
      if (cell->index == index) {
        engine::RectTransform* r = cell->trans.get();
        const engine::Vector2 size = r->sizeDelta(), ap = r->anchoredPosition(), pivot = r->pivot();
        return {ap.x - size.x * pivot.x, -ap.y - size.y * (1 - pivot.y)};
      }
    return {-1, -1};
  }
  std::set<int> Indices() {
    std::set<int> s;
    for (auto& cell : table->GetItems()) s.insert(cell->index);
    return s;
  }
};

struct Probe {
  int index;
  engine::Vector2 place;
};
struct LayoutCase {
  const char* what;
  engine::Vector2 cellSize{100, 100};
  engine::Vector2 spacing{0, 0};
  engine::RectOffset padding{};
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
  Corner corner = Corner::UpperLeft;
  Axis axis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  int items = 0;
  int columns = 0, rows = 0, perLine = 0;
  engine::Vector2 content;
  std::vector<Probe> probes;
};

TEST_F(TableViewTest, LayoutTableMatchesHandWorkedPositions) {
  const std::vector<LayoutCase> cases = {
      // floor(750.001 / 100) = 7 columns; 20 items make 3 rows, the content keeps the view's height.
      {"flexible", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperLeft, Axis::Horizontal,
       Constraint::Flexible, 2, 20, 7, 3, 7, {750, 1334}, {{0, {0, 0}}, {8, {100, 100}}, {19, {500, 200}}}},
      {"two columns", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperLeft, Axis::Horizontal,
       Constraint::FixedColumnCount, 2, 5, 2, 3, 2, {750, 1334}, {{3, {100, 100}}, {4, {0, 200}}}},
      // Item 0 goes to column 1, row 2.
      {"lower right", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::LowerRight, Axis::Horizontal,
       Constraint::FixedColumnCount, 2, 5, 2, 3, 2, {750, 1334}, {{0, {100, 200}}, {3, {0, 100}}, {4, {100, 0}}}},
      // Three columns of 100 with spacing 5 need 310; centred in 750 - 10 of padding: 10 + 430 / 2 = 225.
      // Rows 8 apart from the top padding 20.
      {"padding, spacing, centred", {100, 100}, {5, 8}, {10, 0, 20, 0}, engine::TextAnchor::UpperCenter,
       Corner::UpperLeft, Axis::Horizontal, Constraint::FixedColumnCount, 3, 7, 3, 3, 3, {750, 1334},
       {{0, {225, 20}}, {4, {330, 128}}, {6, {225, 236}}}},
      // Aligned to the lower right, the grid's block sits against the far corner of the table.
      {"aligned lower right", {100, 100}, {}, {}, engine::TextAnchor::LowerRight, Corner::UpperLeft,
       Axis::Horizontal, Constraint::FixedColumnCount, 2, 3, 2, 2, 2, {750, 1334},
       {{0, {550, 1134}}, {2, {550, 1234}}}},
      // Columns first, two rows: the table scrolls sideways and grows in width only.
      {"columns first", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperLeft, Axis::Vertical,
       Constraint::FixedRowCount, 2, 5, 3, 2, 2, {750, 1334}, {{1, {0, 100}}, {3, {100, 100}}, {4, {200, 0}}}},
      {"columns first from the right", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperRight,
       Axis::Vertical, Constraint::FixedRowCount, 2, 5, 3, 2, 2, {750, 1334}, {{0, {200, 0}}, {4, {0, 0}}}},
      // 40 columns of 100 pass the view: the content widens to them, and only the columns that meet
      // the view and its margin of 100 get cells: ceil((750 + 100) / 100) = 9.
      {"wide", {100, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperLeft, Axis::Vertical,
       Constraint::FixedRowCount, 1, 40, 40, 1, 1, {4000, 1334}, {{3, {300, 0}}}},
      // A cell width of 0 takes the view's width.
      {"cell as wide as the view", {0, 100}, {}, {}, engine::TextAnchor::UpperLeft, Corner::UpperLeft,
       Axis::Horizontal, Constraint::Flexible, 2, 3, 1, 3, 1, {750, 1334}, {{2, {0, 200}}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Get().Reset();
    SetUp();
    Build({750, 1334});
    table->m_CellSize = c.cellSize;
    table->m_Spacing = c.spacing;
    table->m_Padding = c.padding;
    table->m_ChildAlignment = c.alignment;
    table->m_StartCorner = c.corner;
    table->m_StartAxis = c.axis;
    table->m_Constraint = c.constraint;
    table->m_ConstraintCount = c.constraintCount;
    table->SetItemCount(c.items);
    Frames(1);
    EXPECT_EQ(table->m_numOfX, c.columns);
    EXPECT_EQ(table->m_numOfY, c.rows);
    EXPECT_EQ(table->cellsPerMainAxis, c.perLine);
    EXPECT_EQ(RT(table->gameObject())->rect().size(), c.content);
    EXPECT_EQ(static_cast<int>(table->GetItems().size()), std::min(c.items, c.content.x > 750 ? 9 : c.items));
    for (const Probe& p : c.probes) EXPECT_EQ(Place(p.index), p.place) << "item " << p.index;
    for (auto& cell : table->GetItems()) EXPECT_EQ(cell->trans->sizeDelta(), table->m_CellSize);
  }
}

// One column of 1000 items 100 high in a view 1000 high with the margin of 100: the window holds the
// lines that meet the view widened by 100 above and below (rounded to the nearest line).
TEST_F(TableViewTest, OnlyTheWindowHasCellsAndScrollingReusesThem) {
  Build({750, 1000});
  table->m_Constraint = Constraint::FixedColumnCount;
  table->m_ConstraintCount = 1;
  table->SetItemCount(1000);
  Frames(1);
  std::set<int> first;
  for (int i = 0; i <= 10; ++i) first.insert(i);
  EXPECT_EQ(Indices(), first);
  std::set<engine::RectTransform*> cells;
  struct Case {
    float normalised;  // 1 = top
    int from, to;      // the window [from, to)
  };
  for (int round = 0; round < 2; ++round)
    for (Case c : {Case{0.5f, 494, 506}, Case{0, 989, 1000}, Case{1, 0, 11}}) {
      SCOPED_TRACE(c.normalised);
      scroll->set_verticalNormalizedPosition(c.normalised);
      Frames(2);
      std::set<int> want;
      for (int i = c.from; i < c.to; ++i) want.insert(i);
      EXPECT_EQ(Indices(), want);
      for (auto& cell : table->GetItems()) cells.insert(cell->trans.get());
      // Parked cells stand far off instead of being switched off.
      for (auto& cell : table->m_unUseItemTrans) EXPECT_EQ(cell->trans->anchoredPosition(), (engine::Vector2{10000, 10000}));
    }
  EXPECT_EQ(made, 12) << "no more cells than the largest window";
  EXPECT_EQ(cells.size(), 12u);
  // No items: every cell is parked and the content keeps the view's size.
  table->SetItemCount(0);
  Frames(1);
  EXPECT_TRUE(table->GetItems().empty());
  EXPECT_EQ(table->m_unUseItemTrans.size(), 12u);
  EXPECT_EQ(RT(table->gameObject())->rect().size(), (engine::Vector2{750, 1000}));
}

TEST_F(TableViewTest, SettersClampAndACallbackWithoutCellsIsLoggedPerItem) {
  Build({750, 1334});
  table->set_constraintCount(0);
  EXPECT_EQ(table->constraintCount(), 1);
  table->set_CachaeSize(-5);
  EXPECT_EQ(table->CachaeSize(), 0);
  table->onInitItem.clear();
  table->onInitItem += [](std::shared_ptr<CTableCell>&, int, int) {};
  engine::Logger::Get().ClearRecent();
  table->SetItemCount(3);
  Frames(3);
  int logged = 0;
  for (const auto& m : engine::Logger::Get().Recent()) logged += m.text.find("没有创建item接口") != std::string::npos;
  EXPECT_EQ(logged, 3) << "once per entering item, and the pass went on";
  EXPECT_FALSE(table->m_isDirty);
}

// A view without size yet: no pass can lay out, and the pass is tried again every frame until the
// view has its size.
TEST_F(TableViewTest, AViewWithoutSizeWaitsForIt) {
  Build({0, 0});
  table->m_CellSize = {0, 0};  // cells as large as the view
  table->SetItemCount(5);
  Frames(3);
  EXPECT_TRUE(table->GetItems().empty());
  EXPECT_TRUE(table->m_isDirty);
  RT(scroll->gameObject())->set_sizeDelta({750, 200});
  Frames(1);
  // One row of 200 in view and the margin of 100 below: round(300 / 200) = 2 rows.
  EXPECT_EQ(table->GetItems().size(), 2u);
  EXPECT_EQ(table->m_CellSize, (engine::Vector2{750, 200}));
  EXPECT_FALSE(table->m_isDirty);
}

TEST_F(TableViewTest, TheDemoNamesAndNumbersItsItems) {
  Build({750, 1334});
  table->onInitItem.clear();
  engine::GameObject* item = engine::GameObject::Create("ItemTemplate", true);
  item->transform()->SetParent(scroll->transform(), false);
  engine::GameObject* label = engine::GameObject::Create("Text", true);
  label->transform()->SetParent(item->transform(), false);
  label->AddComponent<engine::Text>();
  engine::GameObject* host = engine::GameObject::Create("Demo");
  host->SetActive(false);
  auto* demo = host->AddComponent<TableViewDemo>();
  demo->table = engine::Handle<CUITableView>(table);
  demo->count = 4;
  demo->itemPfb = engine::Handle<engine::GameObject>(item);
  host->SetActive(true);
  Frames(2);
  EXPECT_FALSE(item->activeSelf());
  ASSERT_EQ(table->GetItems().size(), 4u);
  for (auto& cell : table->GetItems()) {
    engine::GameObject* go = cell->trans->gameObject();
    EXPECT_EQ(go->name(), "Item_" + std::to_string(cell->index));
    EXPECT_EQ(go->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(cell->index));
  }
}

}  // namespace
