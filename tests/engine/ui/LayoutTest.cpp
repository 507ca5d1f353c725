/*
 * Checks where layout groups place children and what sizes they give them, with the sums written
 * into the expected values. Each case puts a group on a root 700 wide and 100 high, adds children
 * and lets a frame or a forced rebuild run the layout. Edges are then read in the parent's own
 * space, where the root's left edge is at -350. Later steps change a size, a switch or a child and
 * check that the next layout follows.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
    GameObject* root = GameObject::Create("Root", true);
    root->transform()->SetParent(canvas_->transform(), false);
    root_ = RT(root);
    root_->set_sizeDelta({700, 100});
  }
  // The width given here lasts only while the group does not control child widths; otherwise the
  // layout replaces it.
  RectTransform* Slot(const std::string& name, float width) {
    GameObject* g = GameObject::Create(name, true);
    g->transform()->SetParent(root_, false);
    RT(g)->set_sizeDelta({width, 80});
    return RT(g);
  }
  // Left edge in the root's space.
  static float Left(RectTransform* r) { return r->localPosition().x + r->rect().xMin(); }
  Canvas* canvas_ = nullptr;
  RectTransform* root_ = nullptr;
};

TEST_F(LayoutTest, AHorizontalGroupPlacesChildrenByTheirWidthsUntilSwitchedOff) {
  auto* h = root_->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->set_spacing(10);
  // Padding is given as left, right, top, bottom.
  h->set_padding({20, 0, 0, 0});
  h->set_childControlWidth(false);
  h->set_childControlHeight(false);
  h->set_childForceExpandWidth(false);
  h->set_childForceExpandHeight(false);
  h->set_childAlignment(TextAnchor::MiddleLeft);
  RectTransform* a = Slot("A", 100);
  RectTransform* b = Slot("B", 50);
  RectTransform* c = Slot("C", 100);
  Frames(1);
  // A starts after the padding of 20, B at 20 + 100 + 10 = 130, and C at 130 + 50 + 10 = 190.
  EXPECT_FLOAT_EQ(Left(a), -350 + 20);
  EXPECT_FLOAT_EQ(Left(b), -350 + 130);
  EXPECT_FLOAT_EQ(Left(c), -350 + 190);
  EXPECT_FLOAT_EQ(b->localPosition().y, 0);  // centred vertically

  // Switched off, the group leaves its children where they are.
  h->set_enabled(false);
  // B grows by 100 while the group is off. C must stay put until the group is on again, then start
  // at 190 + 100 = 290.
  b->set_sizeDelta({150, 80});
  Frames(2);
  EXPECT_FLOAT_EQ(Left(c), -350 + 190);
  h->set_enabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(Left(c), -350 + 290);

  // A child leaving the tray closes the gap at the next layout.
  Object::Destroy(b->gameObject());
  Frames(2);
  // Without B and its spacing C follows A directly: 20 + 100 + 10 = 130.
  EXPECT_FLOAT_EQ(Left(c), -350 + 130);
}

TEST_F(LayoutTest, ControlledSizesShareTheSpaceByPreferredAndFlexibleWidths) {
  auto* h = root_->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->set_childForceExpandWidth(false);
  h->set_childForceExpandHeight(true);
  RectTransform* fixed = Slot("Fixed", 10);
  fixed->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(200);
  RectTransform* flex = Slot("Flex", 10);
  auto* le = flex->gameObject()->AddComponent<LayoutElement>();
  le->set_preferredWidth(100);
  // Preferred widths take 200 + 100 of the 700. The 400 left over go to the one flexible child,
  // which ends at 500.
  le->set_flexibleWidth(1);
  RectTransform* ignored = Slot("Ignored", 33);
  ignored->gameObject()->AddComponent<LayoutElement>()->set_ignoreLayout(true);
  // Lays out at once, with no frame in between.
  LayoutRebuilder::ForceRebuildLayoutImmediate(root_);
  EXPECT_FLOAT_EQ(fixed->rect().width, 200);
  EXPECT_FLOAT_EQ(flex->rect().width, 500);
  EXPECT_FLOAT_EQ(flex->rect().height, 100);
  EXPECT_FLOAT_EQ(Left(flex), -150);
  // An ignored child keeps its own width and takes no room from the others.
  EXPECT_FLOAT_EQ(ignored->rect().width, 33);
  // The parent grows: the flexible child takes the new room.
  root_->set_sizeDelta({900, 100});
  Frames(1);
  // 900 less the fixed 200.
  EXPECT_FLOAT_EQ(flex->rect().width, 700);
}

TEST_F(LayoutTest, GridAndFitterAndVerticalGroups) {
  auto* g = root_->gameObject()->AddComponent<GridLayoutGroup>();
  g->set_cellSize({100, 50});
  g->set_spacing({10, 5});
  g->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->set_constraintCount(2);
  auto* fit = root_->gameObject()->AddComponent<ContentSizeFitter>();
  // The fitter takes the root's height from what the grid on the same object prefers.
  fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Slot("Cell" + std::to_string(i), 10));
  Frames(1);
  // Five cells in two columns make three rows with two gaps, 160 in height.
  EXPECT_FLOAT_EQ(root_->rect().height, 3 * 50 + 2 * 5);
  EXPECT_FLOAT_EQ(cells[3]->rect().width, 100);
  // Cell 3 is in the second column, one cell and one gap in: 100 + 10.
  EXPECT_FLOAT_EQ(Left(cells[3]), -350 + 110);
  float top = root_->rect().yMax();
  // Cell 4 opens the third row, two rows and two gaps down: 2 * (50 + 5) = 110. The top is read
  // after the fit because the root's height has changed.
  EXPECT_FLOAT_EQ(cells[4]->localPosition().y + cells[4]->rect().yMax(), top - 110);

  GameObject* col = GameObject::Create("Column", true);
  col->transform()->SetParent(canvas_->transform(), false);
  RT(col)->set_sizeDelta({200, 300});
  auto* v = col->AddComponent<VerticalLayoutGroup>();
  v->set_spacing(20);
  v->set_padding({0, 0, 10, 10});
  GameObject* x = GameObject::Create("X", true);
  x->transform()->SetParent(col->transform(), false);
  GameObject* y = GameObject::Create("Y", true);
  y->transform()->SetParent(col->transform(), false);
  Frames(1);
  // 300 less 20 of padding and 20 of spacing leaves 260, shared equally by two children without
  // preferences.
  EXPECT_FLOAT_EQ(RT(x)->rect().height, 130);
  EXPECT_FLOAT_EQ(RT(y)->rect().width, 200);
  // Y is the lower child, so its bottom edge rests on the bottom padding.
  EXPECT_FLOAT_EQ(RT(y)->localPosition().y + RT(y)->rect().yMin(), -150 + 10);
}

}  // namespace
}  // namespace uitest
