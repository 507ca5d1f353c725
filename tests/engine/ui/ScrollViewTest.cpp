// Scroll views driven by real pointer events: a drag past either end comes back inside the bounds
// and then rests without creeping, under elastic and clamped movement; a wheel notch moves about
// one row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;

// A 600-tall view, centred on the screen, over 2000 of content anchored at its top; rows are 150.
class ScrollViewTest : public uitest::UiTest {
 protected:
  static constexpr float kView = 600, kContent = 2000, kRow = 150;
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;

  void Build(ScrollView::MovementType movement, bool inertia = true) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    GameObject* sv = GameObject::Create("View", true);
    sv->transform()->SetParent(canvas->transform(), false);
    RT(sv)->set_sizeDelta({600, kView});
    sv->AddComponent<Image>()->set_color({0, 0, 0, 0});
    GameObject* port = GameObject::Create("Viewport", true);
    port->transform()->SetParent(sv->transform(), false);
    RT(port)->set_anchorMin({0, 0});
    RT(port)->set_anchorMax({1, 1});
    RT(port)->set_sizeDelta({0, 0});
    port->AddComponent<RectMask>();
    GameObject* c = GameObject::Create("Content", true);
    c->transform()->SetParent(port->transform(), false);
    content = RT(c);
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, kContent});
    content->set_anchoredPosition({0, 0});
    view = sv->AddComponent<ScrollView>();
    view->set_content(content);
    view->set_viewport(RT(port));
    view->set_horizontal(false);
    view->set_movementType(movement);
    view->set_inertia(inertia);
    Frames(1);
  }
  float Y() const { return content->anchoredPosition().y; }
  // A finger drag from the screen's middle by `dy` screen pixels (positive = upwards on screen,
  // which scrolls towards the content's end), in steps of a frame each.
  void Drag(float dy, int steps = 10) {
    Vector2 p{375, 667};
    InputInjector::Down(p);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      InputInjector::Move({p.x, p.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
      Frames(1);
    }
    InputInjector::Up({p.x, p.y + dy});
    Frames(1);
  }
  void Wheel(float notches) {
    PointerInput::Push({PointerInputEvent::Kind::Scroll, -1, {375, 667}, {0, notches}});
    Frames(1);
  }
};

struct EndCase {
  const char* name;
  ScrollView::MovementType movement;
  bool inertia;
  float drag;  // screen pixels
  float rest;  // where the content must come to rest
};

TEST_F(ScrollViewTest, ADragPastEitherEndComesBackInsideAndRests) {
  const float end = kContent - kView;
  const EndCase cases[] = {
      {"elastic past the top", ScrollView::MovementType::Elastic, true, -500, 0},
      {"elastic past the end", ScrollView::MovementType::Elastic, true, 3000, end},
      {"clamped past the top", ScrollView::MovementType::Clamped, true, -500, 0},
      {"clamped past the end", ScrollView::MovementType::Clamped, true, 3000, end},
      {"clamped past the end without inertia", ScrollView::MovementType::Clamped, false, 3000, end},
      {"elastic flick from the end to the top", ScrollView::MovementType::Elastic, true, -3000, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.movement, c.inertia);
    if (c.drag < -1000) {  // start at the end, so the flick crosses the whole content
      view->set_verticalNormalizedPosition(0);
      Frames(1);
      ASSERT_NEAR(Y(), end, 1);
    }
    Drag(c.drag, 4);
    if (c.movement == ScrollView::MovementType::Clamped) {
      EXPECT_GE(Y(), -0.5f);
      EXPECT_LE(Y(), end + 0.5f);
    }
    Frames(180);
    EXPECT_NEAR(Y(), c.rest, 0.5f);
    const float settled = Y();
    Frames(60);
    EXPECT_EQ(Y(), settled) << "the content still moves after it came to rest";
    EXPECT_EQ(view->velocity().y, 0);
    TearDown();
    SetUp();
  }
}

TEST_F(ScrollViewTest, AWheelNotchMovesAboutOneRowAndStopsAtTheEnds) {
  Build(ScrollView::MovementType::Clamped);
  Wheel(-1);  // one notch towards the user: the content moves on to the next row
  EXPECT_GT(Y(), kRow * 0.6f);
  EXPECT_LT(Y(), kRow * 1.6f);
  const float one = Y();
  Frames(30);
  EXPECT_EQ(Y(), one) << "a notch moves the content once, then it rests";
  Wheel(1);
  EXPECT_NEAR(Y(), 0, 0.5f);
  Wheel(3);  // past the top: clamped
  EXPECT_NEAR(Y(), 0, 0.5f);
  for (int i = 0; i < 40; ++i) Wheel(-1);
  EXPECT_NEAR(Y(), kContent - kView, 0.5f);
  Frames(30);
  EXPECT_NEAR(Y(), kContent - kView, 0.5f);
}

TEST_F(ScrollViewTest, AWheelPastAnElasticEndSpringsBack) {
  Build(ScrollView::MovementType::Elastic);
  Wheel(2);
  Frames(120);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

}  // namespace
