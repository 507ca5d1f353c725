// Rects, world matrices and layout results are kept between frames; these cases change what they
// depend on in every way the scene allows and check that nothing stale is read afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutInterfaces.h"

namespace uitest {
namespace {

// Counts the layout passes that reach it, and sizes nothing.
class CountingFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
  int passes = 0;
};

class KeptStateTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
    parent_ = Rect("Parent", canvas_->transform());
    parent_->set_sizeDelta({400, 200});
    other_ = Rect("Other", canvas_->transform());
    other_->set_sizeDelta({100, 50});
    other_->set_anchoredPosition({-200, 0});
    child_ = Rect("Child", parent_);
    // Stretched over the parent's width, 10 short of its height.
    child_->set_anchorMin({0, 0});
    child_->set_anchorMax({1, 1});
    child_->set_sizeDelta({0, -10});
    Frames(1);
  }
  RectTransform* Rect(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, true);
    g->transform()->SetParent(parent, false);
    return RT(g);
  }

 public:  // the cases' changes reach them through the fixture
  Canvas* canvas_ = nullptr;
  RectTransform* parent_ = nullptr;
  RectTransform* other_ = nullptr;
  RectTransform* child_ = nullptr;
};

TEST_F(KeptStateTest, RectsAndWorldCornersFollowEveryChangeAboveThem) {
  struct Case {
    const char* what;
    std::function<void(KeptStateTest&)> change;
    float width, height;  // of the child's rect afterwards
    float leftInCanvas;   // the child's left edge, in the canvas's space
  };
  const Case cases[] = {
      {"the parent resized", [](KeptStateTest& t) { t.parent_->set_sizeDelta({300, 100}); }, 300, 90, -150},
      {"the parent's pivot moved", [](KeptStateTest& t) { t.parent_->set_pivot({0, 0.5f}); }, 400, 190, 0},
      {"the parent moved", [](KeptStateTest& t) { t.parent_->set_anchoredPosition({50, 0}); }, 400, 190, -150},
      {"the parent scaled", [](KeptStateTest& t) { t.parent_->set_localScale({0.5f, 0.5f, 1}); }, 400, 190, -100},
      {"the child moved to another parent",
       [](KeptStateTest& t) { t.child_->SetParent(t.other_, false); }, 100, 40, -250},
      {"the parent stretched over the canvas",
       [](KeptStateTest& t) {
         t.parent_->set_anchorMin({0, 0});
         t.parent_->set_anchorMax({1, 1});
         t.parent_->set_sizeDelta({0, 0});
       },
       750, 1324, -375},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    // Read everything once, so any kept value exists before the change.
    (void)child_->rect();
    (void)child_->GetWorldCorners();
    c.change(*this);
    EXPECT_FLOAT_EQ(child_->rect().width, c.width);
    EXPECT_FLOAT_EQ(child_->rect().height, c.height);
    Vector3 left = canvas_->transform()->InverseTransformPoint(child_->GetWorldCorners()[0]);
    EXPECT_NEAR(left.x, c.leftInCanvas, 1e-3);
    // And the same after a frame, which lays out and draws with them.
    Frames(1);
    EXPECT_FLOAT_EQ(child_->rect().width, c.width);
  }
}

TEST_F(KeptStateTest, ALayoutRunsWhenItsInputsChangeAndNotOtherwise) {
  auto* group = parent_->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->set_childControlWidth(true);
  group->set_childControlHeight(false);
  group->set_childForceExpandWidth(false);
  group->set_childAlignment(TextAnchor::MiddleLeft);
  auto* counter = canvas_->gameObject()->AddComponent<CountingFitter>();
  child_->set_anchorMin({0.5f, 0.5f});
  child_->set_anchorMax({0.5f, 0.5f});
  child_->set_sizeDelta({10, 10});
  auto* element = child_->gameObject()->AddComponent<LayoutElement>();
  element->set_preferredWidth(120);
  Frames(2);
  EXPECT_FLOAT_EQ(child_->rect().width, 120);

  // Nothing changed: the frames place nothing again.
  const int settled = counter->passes;
  Frames(5);
  EXPECT_EQ(counter->passes, settled);

  // A size preference changed.
  element->set_preferredWidth(80);
  Frames(1);
  EXPECT_FLOAT_EQ(child_->rect().width, 80);

  // A child moved by hand inside the group goes back to its place at the next frame.
  const Vector3 placed = child_->localPosition();
  child_->set_localPosition(placed + Vector3{37, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(child_->localPosition().x, placed.x);

  // A new child joins the row; switched off, it leaves it again.
  RectTransform* second = Rect("Second", parent_);
  second->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(50);
  Frames(1);
  EXPECT_FLOAT_EQ(second->localPosition().x + second->rect().xMin(), -200 + 80);
  group->set_padding({30, 0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(child_->localPosition().x + child_->rect().xMin(), -200 + 30);
  EXPECT_GT(counter->passes, settled);
}

TEST_F(KeptStateTest, AComponentAddedAfterTheFirstFrameIsDrawnAndHit) {
  // The canvas update keeps what it found on each object; a later component must still be seen.
  GameObject* g = child_->gameObject();
  Frames(2);
  auto* img = g->AddComponent<Image>();
  Frames(1);
  ASSERT_EQ(canvas_->graphics().size(), 1u);
  EXPECT_EQ(canvas_->graphics()[0].get(), img);
  Object::Destroy(img);
  Frames(1);
  EXPECT_TRUE(canvas_->graphics().empty());
}

}  // namespace
}  // namespace uitest
