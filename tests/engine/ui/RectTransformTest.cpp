/*
 * Checks how a rect is placed from its anchors, pivot, size and anchored position, and how those
 * values are worked back from a move or a resize. The fixture makes one 200 x 100 parent, and the
 * tests hang children under it with known numbers and compare local rects, positions and world
 * corners. Expected values are worked out by hand from the parent's extents, so changing its size
 * or pivot changes the numbers in the tests.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {
namespace {

// Anchors and pivot are fractions of the parent and of the rect itself. The expected rect is
// measured from the child's own pivot, the expected position from the parent's pivot.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect expectRect;
  Vector2 expectLocal;
};

class RectTransformTest : public UiTest {
 protected:
  RectTransform* parent_ = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    GameObject* p = GameObject::Create("Parent", true);
    parent_ = RT(p);
    // With the pivot in the middle, the parent reaches from (-100, -50) to (100, 50).
    parent_->set_sizeDelta({200, 100});
  }
  RectTransform* Child(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, true);
    g->transform()->SetParent(parent, false);
    return RT(g);
  }
};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceTheRect) {
  // The size is the anchors' span plus sizeDelta: stretched both ways gives 200 - 20 by 100 - 10,
  // so 180 x 90. The position is the anchor point plus the offset: the lower-left anchor at (-100,
  // -50) plus (5, 5) gives (-95, -45).
  const RectCase cases[] = {
      {"fixed centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {50, 40}, {-25, -20, 50, 40}, {10, 20}},
      {"fixed corner, corner pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {0, 0, 10, 10}, {-95, -45}},
      {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {-4, -6}, {20, 10}, {-20, -10, 20, 10}, {96, 44}},
      {"stretched both ways", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {0, 0}},
      {"stretched across, right pivot", {0, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {0, 30}, {-200, -15, 200, 30}, {100, 0}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* r = Child(c.name, parent_);
    r->set_anchorMin(c.anchorMin);
    r->set_anchorMax(c.anchorMax);
    r->set_pivot(c.pivot);
    r->set_sizeDelta(c.sizeDelta);
    r->set_anchoredPosition(c.anchored);
    EXPECT_EQ(r->rect(), c.expectRect);
    EXPECT_FLOAT_EQ(r->localPosition().x, c.expectLocal.x);
    EXPECT_FLOAT_EQ(r->localPosition().y, c.expectLocal.y);
    // Reading the value back shows that it survives being turned into a local position.
    EXPECT_EQ(r->anchoredPosition(), c.anchored);
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeHelpers) {
  RectTransform* r = Child("Stretch", parent_);
  r->set_anchorMin({0, 0});
  r->set_anchorMax({1, 1});
  // Offsets are distances of the rect's corners from its anchors. Here x runs from -90 to 70 and y
  // from -45 to 35, so the size is 160 x 80, and sizeDelta is offsetMax minus offsetMin, (-40,
  // -20).
  r->set_offsetMin({10, 5});
  r->set_offsetMax({-30, -15});
  EXPECT_EQ(r->rect().size(), (Vector2{160, 80}));
  EXPECT_EQ(r->offsetMin(), (Vector2{10, 5}));
  EXPECT_EQ(r->offsetMax(), (Vector2{-30, -15}));
  EXPECT_EQ(r->sizeDelta(), (Vector2{-40, -20}));

  // The anchors stay stretched over 200 units, so a width of 50 needs a sizeDelta of 50 - 200 =
  // -150.
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(r->rect().width, 50);
  EXPECT_FLOAT_EQ(r->sizeDelta().x, -150);

  RectTransform* e = Child("Edge", parent_);
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 30);
  // The inset is measured inwards from the named edge: from the top at 50, an inset of 5 and a
  // size of 20 cover y from 25 to 45.
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
  // The corners come clockwise from the bottom left.
  auto w = e->GetWorldCorners();
  // Parent spans x -100..100 and y -50..50.
  EXPECT_FLOAT_EQ(w[0].x, -90);   // bottom-left
  EXPECT_FLOAT_EQ(w[2].x, -60);   // top-right
  EXPECT_FLOAT_EQ(w[2].y, 45);
  EXPECT_FLOAT_EQ(w[0].y, 25);
  EXPECT_FLOAT_EQ(w[1].x, -90);   // top-left
  EXPECT_FLOAT_EQ(w[1].y, 45);
  EXPECT_FLOAT_EQ(w[3].y, 25);    // bottom-right
}

TEST_F(RectTransformTest, NestedRectsFollowAParentResize) {
  // The shift and the scale make world positions differ from local ones, so a missed step in the
  // chain shows up.
  parent_->set_localPosition({1000, 500, 0});
  parent_->set_localScale({2, 2, 1});
  RectTransform* band = Child("Band", parent_);
  band->set_anchorMin({0, 0});
  band->set_anchorMax({1, 0});
  band->set_pivot({.5f, 0});
  band->set_sizeDelta({-20, 30});
  band->set_anchoredPosition({0, 10});
  RectTransform* dot = Child("Dot", band);
  dot->set_anchorMin({1, .5f});
  dot->set_anchorMax({1, .5f});
  dot->set_sizeDelta({10, 10});
  dot->set_anchoredPosition({-5, 0});

  // Run before and after the resize with the same formulas. Only the parent's width changes, so
  // the anchored positions must stay as they were set.
  auto check = [&](float parentWidth) {
    float bandW = parentWidth - 20;
    EXPECT_FLOAT_EQ(band->rect().width, bandW);
    EXPECT_EQ(band->anchoredPosition(), (Vector2{0, 10}));
    EXPECT_EQ(dot->anchoredPosition(), (Vector2{-5, 0}));
    // The dot sits 5 units inside the band's right end, in world space through the scale of 2.
    auto c = dot->GetWorldCorners();
    float centreX = (c[0].x + c[2].x) / 2;
    // At width 200 the band is 180 wide and the dot's centre is 90 - 5 = 85 from the middle, which
    // gives 1000 + 2 * 85 = 1170. At width 400 it is 1370.
    EXPECT_FLOAT_EQ(centreX, 1000 + 2 * (bandW / 2 - 5));
    float centreY = (c[0].y + c[2].y) / 2;
    // The parent's bottom at -50, the band 10 above it and half the band's height of 30 give -25,
    // so 450 in the world.
    EXPECT_FLOAT_EQ(centreY, 500 + 2 * (-50 + 10 + 15));
  };
  check(200);
  parent_->set_sizeDelta({400, 100});
  check(400);
  parent_->set_pivot({0, 0});  // the parent's rect moves; its children keep their anchored places
  EXPECT_EQ(dot->anchoredPosition(), (Vector2{-5, 0}));
  EXPECT_EQ(band->anchoredPosition(), (Vector2{0, 10}));
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
  RectTransform* r = Child("Tile", parent_);
  r->set_anchorMin({0, 0});
  r->set_anchorMax({0, 0});
  // The anchor is the parent's lower-left corner at (-100, -50), so a position of (-50, 0) lies
  // (50, 50) away from it.
  r->set_position({-50, 0, 0});
  EXPECT_EQ(r->anchoredPosition(), (Vector2{50, 50}));
}

}  // namespace
}  // namespace uitest
