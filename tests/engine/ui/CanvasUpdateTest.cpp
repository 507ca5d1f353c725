/*
 * Builds one small scene, changes it and compares the drawing order, written out as text, with an
 * expected string. The fixture runs a first update at the end of its setup, so each change meets
 * state that is already kept. The table cases apply a change, run a frame if asked, update the
 * canvases and read the batches back by object name. The last case looks at group alpha and
 * clipping on the images instead of the order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace uitest {
namespace {

// The canvas update keeps what it found on each object between frames; these cases change an
// object's components after a first update and check that the next drawing order sees the change.
class CanvasUpdateTest : public UiTest {
  // Open to the change cases below.
 public:
  void SetUp() override {
    UiTest::SetUp();
    root = MakeCanvas("Root", 0);
    a = MakeImage("A", root->transform(), {0, 0}, {100, 100});
    b = MakeImage("B", root->transform(), {0, 0}, {100, 100});
    plain = GameObject::Create("Plain", true);
    plain->transform()->SetParent(root->transform(), false);
    RT(plain)->set_sizeDelta({200, 200});
    c = MakeImage("C", plain->transform(), {0, 0}, {100, 100});
    // Without this update a change would be part of the first look at the scene, and nothing kept
    // could go stale.
    Canvas::ForceUpdateCanvases();
  }

  // "Canvas: name name | Canvas: name" in drawing order.
  static std::string Order() {
    // Reads the batches of the last update and triggers none itself, so callers run
    // ForceUpdateCanvases first.
    std::string out;
    for (const CanvasBatch& batch : UiSystem::Get().batches()) {
      if (!out.empty()) out += " | ";
      out += batch.canvas.get()->gameObject()->name() + ":";
      for (const auto& g : batch.graphics) out += " " + g.get()->gameObject()->name();
    }
    return out;
  }

  Canvas* root = nullptr;
  Image* a = nullptr;
  Image* b = nullptr;
  GameObject* plain = nullptr;
  Image* c = nullptr;
};

struct ChangeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and reach the scene
  // through the fixture argument.
  void (*change)(CanvasUpdateTest&);
  bool runFrame;  // let the engine finish destructions before looking
  const char* expect;
  // GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
  // bytes.
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasChangeTest : public CanvasUpdateTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CanvasChangeTest, ComponentChangesReachTheNextDrawingOrder) {
  // Plain has no picture yet, so it is missing here although its child C is drawn.
  ASSERT_EQ(Order(), "Root: A B C");
  GetParam().change(*this);
  if (GetParam().runFrame) Frames(1);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Order(), GetParam().expect);
}

// Expected orders put a parent before its children and siblings in hierarchy order. A moved under
// Plain becomes its last child, so it comes after C.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChangeTest,
    ::testing::Values(
        ChangeCase{"PictureAddedToAPlainObject", [](CanvasUpdateTest& t) { t.plain->AddComponent<Image>(); }, false,
                   "Root: A B Plain C"},
        ChangeCase{"PictureDestroyedIsSkippedAtOnce", [](CanvasUpdateTest& t) { Object::Destroy(t.b); }, false,
                   "Root: A C"},
        ChangeCase{"PictureDestroyedAndGone", [](CanvasUpdateTest& t) { Object::Destroy(t.b); }, true, "Root: A C"},
        ChangeCase{"PictureReplacedInOneFrame",
                   [](CanvasUpdateTest& t) {
                     // Fetched before the destruction, because the new picture must go on the same
                     // object and so keep B's place.
                     GameObject* g = t.b->gameObject();
                     Object::Destroy(t.b);
                     g->AddComponent<Image>();
                   },
                   true, "Root: A B C"},
        ChangeCase{"NestedCanvasWithItsOwnSorting",
                   [](CanvasUpdateTest& t) {
                     auto* nested = t.plain->AddComponent<Canvas>();
                     nested->set_overrideSorting(true);
                     // Order 5 against the root's 0 puts the nested batch second, and C goes with
                     // it as a child of Plain.
                     nested->set_sortingOrder(5);
                   },
                   false, "Root: A B | Plain: C"},
        ChangeCase{"ObjectDestroyed", [](CanvasUpdateTest& t) { Object::Destroy(t.plain); }, true, "Root: A B"},
        ChangeCase{"PictureSwitchedOff", [](CanvasUpdateTest& t) { t.a->set_enabled(false); }, false, "Root: B C"},
        ChangeCase{"PictureMovedUnderAnother",
                   [](CanvasUpdateTest& t) { t.a->transform()->SetParent(t.plain->transform(), false); }, false,
                   "Root: B C A"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasUpdateTest, GroupsAndMasksAddedLaterApplyToTheirChildren) {
  auto* group = plain->AddComponent<CanvasGroup>();
  group->set_alpha(0.25f);
  plain->AddComponent<RectMask>();
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(c->groupAlpha(), 0.25f);
  EXPECT_TRUE(c->isClipped());
  EXPECT_FLOAT_EQ(a->groupAlpha(), 1.f);
  EXPECT_FALSE(a->isClipped());

  // A second group on the same object takes over when the first one is destroyed.
  auto* second = plain->AddComponent<CanvasGroup>();
  second->set_alpha(0.5f);
  Canvas::ForceUpdateCanvases();
  // With two groups on one object the first one counts: 0.25, neither 0.5 nor the product 0.125.
  EXPECT_FLOAT_EQ(c->groupAlpha(), 0.25f);
  Object::Destroy(group);
  // No frame runs after Destroy, so the update itself has to pass over the dying group.
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(c->groupAlpha(), 0.5f);
}

}  // namespace
}  // namespace uitest
