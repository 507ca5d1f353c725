// Virtualised lists: which elements exist for a content position, how grids are laid out and
// centred, counts and sizes, scrolling an element into view, and a 10,000-row list dragged from
// end to end by a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ListScene.h"
#include "engine/ui/UiFixture.h"
#include "engine/Debug.h"

namespace {

using listscene::Build;
using listscene::Options;
using listscene::Scene;

class ListTest : public uitest::UiTest {
 protected:
  // Indices of the elements in use, sorted.
  static std::vector<int> Used(const CUIList* list) {
    std::vector<int> out;
    for (auto& h : list->m_usedElementList)
      if (h) out.push_back(h->m_index);
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
  static int Shown(const Scene& s) {
    int n = 0;
    for (engine::Transform* t : s.content->children()) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

// Rows 100 high with spacing 10 in a view 1000 high: rows 0-9 meet the view (row 9 spans 990 to
// 1090 below the top), row 10 starts at 1100.
TEST_F(ListTest, AVirtualisedListMakesOnlyTheRowsThatMeetTheView) {
  Scene s = Build({});
  EXPECT_EQ(Used(s.list), Range(0, 9));
  EXPECT_EQ(s.content->childCount(), 10);
  EXPECT_EQ(s.content->sizeDelta(), (engine::Vector2{750, 100 * 110 - 10}));
  struct Case {
    float y;
    std::vector<int> used;
  };
  for (const Case& c : {Case{500, Range(4, 13)}, Case{540, Range(4, 14)}, Case{0, Range(0, 9)}, Case{10000, Range(90, 99)}}) {
    SCOPED_TRACE(c.y);
    s.content->set_anchoredPosition({0, c.y});
    EXPECT_TRUE(s.list->UpdateElementsScroll());
    EXPECT_EQ(Used(s.list), c.used);
    EXPECT_EQ(Shown(s), static_cast<int>(c.used.size()));
    EXPECT_LE(s.content->childCount(), 11) << "parked rows are reused, never added to";
    for (auto& h : s.list->m_usedElementList)
      EXPECT_EQ(h->gameObject()->name(), "Row_" + std::to_string(h->m_index));
  }
  EXPECT_FALSE(s.list->UpdateElementsScroll()) << "nothing to do while the content stands still";
}

TEST_F(ListTest, WithoutVirtualisationEveryElementIsMade) {
  Options o;
  o.optimized = false;
  Scene s = Build(o);
  EXPECT_EQ(Used(s.list), Range(0, 99));
  EXPECT_EQ(s.list->GetElemenet(57)->m_index, 57);
}

// A grid of elements 200 wide with spacing 10 in a view 750 wide holds 3 per row; centred, the laid
// out width 620 is not widened (830 would pass 750) and sits (750 - 620) / 2 = 65 in. Two elements
// lay out 410 wide, which widens once to 620, with the same result.
TEST_F(ListTest, GridRowsWrapAndCentre) {
  struct Case {
    int count;
    std::vector<int> lefts;
  };
  for (const Case& c : {Case{7, {0, 210, 420, 0, 210, 420, 0}}, Case{2, {0, 210}}}) {
    SCOPED_TRACE(c.count);
    engine::Engine::Get().Reset();
    SetUp();
    Options o;
    o.type = enUIListType::VerticalGrid;
    o.count = c.count;
    o.element = {200, 100};
    o.spacing = {10, 10};
    o.centred = true;
    Scene s = Build(o);
    std::vector<int> lefts, tops;
    for (int i = 0; i < c.count; ++i) {
      lefts.push_back(s.list->m_elementsRect[static_cast<size_t>(i)].m_left);
      tops.push_back(s.list->m_elementsRect[static_cast<size_t>(i)].m_top);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(tops[0], 0);
    if (c.count > 3) {
      EXPECT_EQ(tops[3], -110);
    }
    EXPECT_EQ(s.content->sizeDelta().x, 750);
    EXPECT_EQ(s.content->anchoredPosition().x, 65);
  }
}

TEST_F(ListTest, CountsSizesAndLookUps) {
  Scene s = Build({});
  // Sizes that do not match the count change nothing.
  s.list->SetCount(5, std::vector<engine::Vector2>(4, {750, 300}));
  EXPECT_EQ(s.list->GetElementAmount(), 100);
  EXPECT_EQ(Used(s.list), Range(0, 9));
  // Heights per row along a vertical list.
  s.list->SetCount(3, std::vector<engine::Vector2>{{1, 300}, {1, 50}, {1, 200}});
  EXPECT_EQ(Used(s.list), Range(0, 2));
  EXPECT_EQ(s.list->m_elementsRect[1].m_top, -310);
  EXPECT_EQ(s.list->m_elementsRect[2].m_height, 200);
  EXPECT_EQ(s.list->m_elementsRect[2].m_width, 750);
  EXPECT_EQ(Shown(s), 3);
  EXPECT_FALSE(s.zeroTips->activeSelf());
  for (int outside : {-1, 3}) EXPECT_EQ(s.list->GetElemenet(outside), nullptr);
  // No elements: the empty note shows and every row hides.
  s.list->SetCount(0);
  EXPECT_TRUE(s.zeroTips->activeSelf());
  EXPECT_EQ(Shown(s), 0);
  EXPECT_EQ(s.list->GetMaxIndexInScrollArea(), -1);
  s.list->SetCount(20);
  EXPECT_FALSE(s.zeroTips->activeSelf());
  EXPECT_EQ(s.list->GetMaxIndexInScrollArea(), 9);
  EXPECT_LE(s.content->childCount(), 10) << "the rows came back from the park";
}

TEST_F(ListTest, MovingAnElementIntoViewAndMovingTheContent) {
  Scene s = Build({});
  s.list->MoveElementInScrollArea(3, true);
  EXPECT_EQ(s.content->anchoredPosition(), (engine::Vector2{0, 0})) << "already in view";
  // Row 20 spans 2200 to 2300 below the top: its bottom must come up to the view's bottom.
  s.list->MoveElementInScrollArea(20, true);
  EXPECT_EQ(s.content->anchoredPosition().y, 1300);
  // Back to row 5, animated over 0.2 s and ending exactly on its top.
  s.list->MoveElementInScrollArea(5, false);
  Frames(6);
  EXPECT_GT(s.content->anchoredPosition().y, 550);
  Frames(10);
  EXPECT_EQ(s.content->anchoredPosition().y, 550);
  EXPECT_TRUE(s.list->IsElementInScrollArea(5));
  EXPECT_FALSE(s.list->IsElementInScrollArea(4));
  // Moves stop at the content's ends.
  s.list->MoveContent({0, -5000});
  EXPECT_EQ(s.content->anchoredPosition().y, 0);
  s.list->MoveContent({0, 1e7f});
  EXPECT_EQ(s.content->anchoredPosition().y, 100 * 110 - 10 - 1000);
  s.list->ResetContentPosition();
  EXPECT_EQ(s.content->anchoredPosition().y, 0);
}

TEST_F(ListTest, SelectionTellsTheOldAndTheNewElement) {
  Scene s = Build({});
  int selected = 0;
  s.list->GetElemenet(2)->onSelected += [&selected] { ++selected; };
  engine::PointerEventData e;
  s.list->GetElemenet(2)->OnSelected(e);
  EXPECT_EQ(s.list->GetSelectedIndex(), 2);
  EXPECT_EQ(selected, 1);
  s.list->SelectElement(2, true);
  EXPECT_EQ(selected, 1) << "the same index again changes nothing";
  s.list->SelectElement(4, true);
  EXPECT_EQ(s.list->GetLastSelectedIndex(), 2);
  EXPECT_EQ(s.list->GetSelectedElement(), s.list->GetElemenet(4));
}

// The plainer list view: cells reused last-parked first, named "cell_", sizes on both axes, a
// size list of the wrong length logged and followed.
TEST_F(ListTest, TheListViewFollowsItsOwnRules) {
  Options o;
  o.listView = true;
  Scene s = Build(o);
  EXPECT_EQ(Used(s.list), Range(0, 9));
  EXPECT_EQ(s.list->GetElemenet(0)->gameObject()->name(), "cell_0");
  s.content->set_anchoredPosition({0, 500});
  s.list->CustomUpdate();
  EXPECT_EQ(Used(s.list), Range(4, 13));
  EXPECT_LE(s.content->childCount(), 10);
  s.list->SetCount(3, std::vector<engine::Vector2>{{200, 300}, {300, 50}});
  EXPECT_EQ(s.list->GetElementAmount(), 2);
  EXPECT_EQ(s.list->m_elementsRect[1].m_width, 300);
  bool logged = false;
  for (const auto& m : engine::Logger::Get().Recent()) logged = logged || m.text.find("count不一致") != std::string::npos;
  EXPECT_TRUE(logged);
}

// 10,000 rows in a view 600 high swiped from the top to the bottom and back, a finger stroke at a
// time: the list never holds more row objects than one view of rows plus one parked set, every row
// that meets the view is there each frame, and the row under the finger stays alive with its
// index while the finger has carried it out of the view.
TEST_F(ListTest, TenThousandRowsSwipedEndToEndKeepOnlyAViewOfRows) {
  Options o;
  o.count = 10000;
  o.view = {750, 600};
  Scene s = Build(o);
  const float rowStep = 110, view = 600;
  const float scrollable = 10000 * rowStep - 10 - view;
  const int visibleRows = static_cast<int>(std::ceil(view / rowStep)) + 1;  // 7
  const size_t objectsBefore = engine::Engine::Get().objectCount();
  engine::Vector2 centre;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(s.scroll->gameObject(), centre));
  int heldOutOfView = 0;

  // One stroke between two screen heights; the view spans centre.y -300 to +300.
  auto swipe = [&](float fromY, float toY) {
    engine::Vector2 finger{centre.x, fromY};
    engine::InputInjector::Down(finger);
    Frames(1);
    const int held = s.list->m_currentDraggedElementIndex;
    ASSERT_GE(held, 0) << "the finger landed on no row";
    engine::Handle<CUIListElement> heldRow(s.list->GetElemenet(held));
    ASSERT_TRUE(heldRow);
    for (int i = 1; i <= 6; ++i) {
      finger.y = fromY + (toY - fromY) * static_cast<float>(i) / 6;
      engine::InputInjector::Move(finger);
      Frames(1);
      const float y = s.content->anchoredPosition().y;
      ASSERT_TRUE(heldRow) << "the held row was destroyed";
      ASSERT_EQ(heldRow->m_index, held) << "the held row was reused at " << y << " step " << i << " dragged " << s.list->m_currentDraggedElementIndex << " inlist " << heldRow->m_indexInlist;
      ASSERT_TRUE(heldRow->IsShown());
      heldOutOfView += heldRow->m_rect.MeetsArea(s.content->anchoredPosition(), {750, view}) ? 0 : 1;
      std::set<int> used;
      for (auto& h : s.list->m_usedElementList) used.insert(h->m_index);
      const int first = std::max(0, static_cast<int>(std::ceil((y - 100) / rowStep)));
      const int last = std::min(9999, static_cast<int>(std::floor((y + view) / rowStep)));
      for (int r = first; r <= last; ++r) ASSERT_TRUE(used.count(r)) << "row " << r << " missing at " << y;
      ASSERT_LE(used.size(), static_cast<size_t>(visibleRows + 1));
      ASSERT_LE(s.content->childCount(), 2 * visibleRows);
      ASSERT_LE(engine::Engine::Get().objectCount(), objectsBefore + static_cast<size_t>(2 * visibleRows) * 3);
    }
    engine::InputInjector::Up(finger);
    Frames(1);
    EXPECT_EQ(s.list->m_currentDraggedElementIndex, -1);
  };
  int strokes = 0;
  while (s.content->anchoredPosition().y < scrollable && strokes++ < 3000) {
    swipe(centre.y - 270, centre.y + 630);
    if (HasFatalFailure()) return;
  }
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, scrollable);
  EXPECT_EQ(Used(s.list).back(), 9999);
  strokes = 0;
  while (s.content->anchoredPosition().y > 0 && strokes++ < 3000) {
    swipe(centre.y + 280, centre.y - 620);
    if (HasFatalFailure()) return;
  }
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 0);
  EXPECT_EQ(Used(s.list).front(), 0);
  EXPECT_GT(heldOutOfView, 0) << "no stroke carried its row out of the view";
}

}  // namespace
