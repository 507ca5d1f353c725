/*
 * Feeds pointer input to the event system and checks which handlers react, and in what order.
 * Small components write their object's name and the event to one shared log; a test injects
 * presses, moves and releases, runs a frame, and then compares the log. The log has to be cleared
 * between the phases of a test, or entries of the earlier phase would be counted again. The last
 * two tests also look at a button's click callback, the list of active touches and the hover
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Selectable.h"

namespace uitest {
namespace {

std::vector<std::string> gLog;

// Logs press, release and click. The object's name is part of the entry, so several objects can
// carry the same component and still be told apart.
class Clicks : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { gLog.push_back(name() + " down"); }
  void OnPointerUp(PointerEventData&) override { gLog.push_back(name() + " up"); }
  void OnPointerClick(PointerEventData&) override { gLog.push_back(name() + " click"); }
};
// Logs drags but takes no press or click, which lets it play the list around a button.
class Drags : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { gLog.push_back(name() + " begin-drag"); }
  void OnDrag(PointerEventData&) override { gLog.push_back(name() + " drag"); }
  void OnEndDrag(PointerEventData&) override { gLog.push_back(name() + " end-drag"); }
};
// Takes clicks and drags on one object. The drag methods are written out again because deriving
// from both Clicks and Drags would bring in UIBehaviour twice and make name() ambiguous.
class ClicksAndDrags : public Clicks, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { gLog.push_back(name() + " begin-drag"); }
  void OnDrag(PointerEventData&) override { gLog.push_back(name() + " drag"); }
  void OnEndDrag(PointerEventData&) override { gLog.push_back(name() + " end-drag"); }
};
class Drops : public UIBehaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData&) override { gLog.push_back(name() + " drop"); }
};
class Hover : public UIBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { gLog.push_back(name() + " enter"); }
  void OnPointerExit(PointerEventData&) override { gLog.push_back(name() + " exit"); }
};

// Matches a whole entry such as "A click", wherever it stands in the log.
bool Has(const std::string& entry) { return std::find(gLog.begin(), gLog.end(), entry) != gLog.end(); }
int Count(const std::string& entry) { return static_cast<int>(std::count(gLog.begin(), gLog.end(), entry)); }

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The log is a global that outlives the fixture, so without this a test would begin with the
    // entries of the one before it.
    gLog.clear();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  // Canvas units from the centre to screen pixels (the canvas is 1:1 on a 750 x 1334 screen).
  static Vector2 At(float x, float y) { return {375 + x, 667 + y}; }
  Canvas* canvas_ = nullptr;
};

// Tries a release on the pressed object, on another click handler and over empty space; a click is
// expected in the first case alone.
TEST_F(PointerTest, AClickNeedsPressAndReleaseOnOneHandler) {
  MakeImage("A", canvas_->transform(), {-100, 0}, {100, 100})->gameObject()->AddComponent<Clicks>();
  MakeImage("B", canvas_->transform(), {100, 0}, {100, 100})->gameObject()->AddComponent<Clicks>();
  InputInjector::Tap(At(-100, 0));
  Frames(1);
  // The release is reported before the click.
  EXPECT_EQ(gLog, (std::vector<std::string>{"A down", "A up", "A click"}));

  gLog.clear();
  InputInjector::Down(At(-100, 0));
  Frames(1);
  InputInjector::Move(At(100, 0));
  InputInjector::Up(At(100, 0));
  Frames(1);
  // The release goes to A, which took the press, although the pointer is over B by then. B hears
  // nothing, since it was never pressed.
  EXPECT_EQ(gLog, (std::vector<std::string>{"A down", "A up"}));

  gLog.clear();
  InputInjector::Down(At(-100, 0));
  InputInjector::Up(At(300, 300));  // released over nothing
  Frames(1);
  EXPECT_FALSE(Has("A click"));
}

TEST_F(PointerTest, ADragCancelsTheClickOnlyForADifferentDragHandler) {
  // A list (drag handler) holding a button (click handler): dragging the list ends the button's press.
  Image* list = MakeImage("List", canvas_->transform(), {0, 0}, {400, 400});
  list->gameObject()->AddComponent<Drags>();
  MakeImage("Button", list->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Clicks>();
  InputInjector::Down(At(0, 0));
  InputInjector::Move(At(0, 30));
  // Returning to the start puts the release over the button again, which shows that the cancelled
  // click does not come back.
  InputInjector::Move(At(0, 0));
  InputInjector::Up(At(0, 0));
  Frames(1);
  // The first move starts the list's drag, and because the button is a different object its press
  // ends there with "Button up". The drag then gets both moves, and the release adds only
  // "end-drag": no second "up" and no click.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Button down", "List begin-drag", "Button up", "List drag", "List drag",
                                            "List end-drag"}));

  // One object taking both keeps its click after the drag.
  gLog.clear();
  // The knob spans x from -300 to -200, beside the list and not over it, so the list takes no
  // part.
  MakeImage("Knob", canvas_->transform(), {-250, 0}, {100, 100})->gameObject()->AddComponent<ClicksAndDrags>();
  InputInjector::Down(At(-250, 0));
  // Forty units up is still within the knob's half height of 50, so the release lands on the knob.
  InputInjector::Move(At(-250, 40));
  InputInjector::Up(At(-250, 40));
  Frames(1);
  EXPECT_TRUE(Has("Knob begin-drag"));
  EXPECT_TRUE(Has("Knob click"));
  // A single "up" shows that the press was kept through the drag and ended with the release.
  EXPECT_EQ(Count("Knob up"), 1);
}

TEST_F(PointerTest, TheDragThresholdKeepsSmallMovesAClick) {
  Image* list = MakeImage("List", canvas_->transform(), {0, 0}, {400, 400});
  list->gameObject()->AddComponent<Drags>();
  MakeImage("Button", list->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Clicks>();
  // The threshold applies to the straight distance: 6 across and 6 up give the square root of 72,
  // about 8.5, which is below 10. The move therefore starts no drag and the release still clicks.
  EventSystem::current()->set_pixelDragThreshold(10);
  InputInjector::Down(At(0, 0));
  InputInjector::Move(At(6, 6));  // 8.5 px
  InputInjector::Up(At(6, 6));
  Frames(1);
  EXPECT_TRUE(Has("Button click"));
  EXPECT_FALSE(Has("List begin-drag"));
}

TEST_F(PointerTest, EveryHandlerComponentOfTheObjectIsCalledAndDropsLandUnderThePointer) {
  Image* a = MakeImage("A", canvas_->transform(), {-100, 0}, {100, 100});
  a->gameObject()->AddComponent<Clicks>();
  // A second component of the same type on purpose: one tap must reach both, which gives two equal
  // entries.
  a->gameObject()->AddComponent<Clicks>();
  a->gameObject()->AddComponent<Drags>();
  MakeImage("Target", canvas_->transform(), {100, 0}, {100, 100})->gameObject()->AddComponent<Drops>();
  InputInjector::Tap(At(-100, 0));
  Frames(1);
  EXPECT_EQ(Count("A click"), 2);

  gLog.clear();
  // From here A is dragged onto Target. The drop goes to the object under the release, while the
  // end of the drag goes back to A, where it started.
  InputInjector::Down(At(-100, 0));
  InputInjector::Move(At(100, 0));
  InputInjector::Up(At(100, 0));
  Frames(1);
  EXPECT_TRUE(Has("Target drop"));
  EXPECT_TRUE(Has("A end-drag"));
  // A takes both clicks and drags, but the release was over another object, so there is no click.
  EXPECT_FALSE(Has("A click"));
}

TEST_F(PointerTest, EnterAndExitFollowTheHoveredChain) {
  Image* panel = MakeImage("Panel", canvas_->transform(), {0, 0}, {400, 400});
  panel->gameObject()->AddComponent<Hover>();
  MakeImage("Icon", panel->transform(), {100, 0}, {100, 100})->gameObject()->AddComponent<Hover>();
  // Pointer -1 is the mouse; moving it without a press is enough for hovering.
  InputInjector::Move(At(100, 0), -1);
  Frames(1);
  // Hovering a child also enters its parent, starting with the innermost object.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Icon enter", "Panel enter"}));
  gLog.clear();
  InputInjector::Move(At(-100, 0), -1);  // still on the panel
  Frames(1);
  // The icon covers x from 50 to 150 and the panel from -200 to 200, so at -100 only the icon is
  // left. The panel stays hovered and logs nothing, not even a second enter.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Icon exit"}));
  gLog.clear();
  InputInjector::Move(At(0, 600), -1);
  Frames(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Panel exit"}));
}

TEST_F(PointerTest, ButtonsClickThroughTheInjectorAndRespectInteractable) {
  Image* img = MakeImage("Play", canvas_->transform(), {0, -300}, {200, 80});
  auto* b = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick += [&] { ++clicks; };
  EXPECT_TRUE(InputInjector::TapObject("Canvas/Play"));
  Frames(1);
  // The same button by position: reference units start at the lower left of the 750 x 1334 screen,
  // so (375, 367) is the button's centre at (0, -300) from the middle.
  InputInjector::TapReference({375, 667 - 300});
  Frames(1);
  EXPECT_EQ(clicks, 2);
  b->set_interactable(false);
  InputInjector::TapObject("Canvas/Play");
  Frames(1);
  // A button that is not interactable swallows the tap: the count stays at the two earlier clicks.
  EXPECT_EQ(clicks, 2);
  // A path that matches no object is reported as false.
  EXPECT_FALSE(InputInjector::TapObject("Canvas/Missing"));
}

TEST_F(PointerTest, TouchesCarryFingerIdsAndTheMouseIsNegative) {
  MakeImage("A", canvas_->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Clicks>();
  InputInjector::Down(At(0, 0), 0);
  // This finger lies outside A, which reaches 50 units from the centre, and still counts as a
  // touch. Only finger 0 can click A.
  InputInjector::Down(At(200, 200), 1);
  Frames(1);
  auto touches = PointerInput::touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 0);
  EXPECT_EQ(touches[1].fingerId, 1);
  InputInjector::Up(At(0, 0), 0);
  InputInjector::Up(At(200, 200), 1);
  Frames(1);
  EXPECT_TRUE(PointerInput::touches().empty());
  InputInjector::Tap(At(0, 0), -1);
  Frames(1);
  // One click from finger 0 and one from the mouse tap.
  EXPECT_EQ(Count("A click"), 2);
  // The mouse still hovers A after its button is released.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
}

}  // namespace
}  // namespace uitest
