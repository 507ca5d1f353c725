/*
 * Checks which object a tap at the screen centre reaches, and that screen, world and canvas
 * coordinates agree there. Images are stacked over the centre, and a helper updates the canvases,
 * raycasts through the current event system and names the front result. The first case walks a
 * table of canvas and image setups, clearing the engine after each row. The others switch objects,
 * canvases and groups off and on within one scene, or repeat the coordinate checks at several
 * screen sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

struct CanvasSpec {
  bool overlay;
  // Read for camera canvases; an overlay canvas gets no camera, so its value has no effect.
  float cameraDepth;
  int sortingOrder;
  bool raycasterOn = true;
};
struct ImageSpec {
  // Index into the case's canvases.
  int canvas;
  const char* name;
  float alpha = 1;
  bool raycastTarget = true;
  const char* parent = nullptr;  // another image of the same case
};
struct HitCase {
  const char* name;
  std::vector<CanvasSpec> canvases;
  std::vector<ImageSpec> images;
  const char* expectTop;
};

class HitOrderTest : public UiTest {
 protected:
  // Returns the name of the first raycast result, so it relies on RaycastAll putting the topmost
  // hit in front. The update comes first because the scene has just been built or changed.
  std::string TopAtCentre() {
    Canvas::ForceUpdateCanvases();
    PointerEventData d;
    // The middle of a 750 by 1334 screen, where images placed at {0, 0} lie.
    d.position = {375, 667};
    std::vector<RaycastResult> results;
    EventSystem::current()->RaycastAll(d, results);
    return results.empty() ? std::string("(none)") : results.front().gameObject->name();
  }
};

TEST_F(HitOrderTest, TheTopHitWins) {
  // Rows with two canvases often list the expected loser's sorting order higher, to show which
  // rule comes first: depth 2 with order -5 beats depth 1 with order 500. In the row with panel,
  // icon and under, the last is a later sibling of panel and so lies over panel and its child
  // icon.
  const HitCase cases[] = {
      {"overlay before camera canvases", {{false, 5, 100}, {true, 0, 0}}, {{0, "cam"}, {1, "ovl"}}, "ovl"},
      {"higher camera depth first", {{false, 0, 50}, {false, 1, 0}}, {{0, "low"}, {1, "high"}}, "high"},
      {"same camera: higher sorting order", {{false, 0, 1}, {false, 0, 2}}, {{1, "b"}, {0, "a"}}, "b"},
      {"overlay canvases by sorting order", {{true, 0, 3}, {true, 0, 1}}, {{0, "top"}, {1, "under"}}, "top"},
      {"later sibling drawn on top", {{false, 0, 0}}, {{0, "first"}, {0, "second"}}, "second"},
      {"an alpha-0 image still blocks", {{false, 0, 0}}, {{0, "visible"}, {0, "clear", 0.f}}, "clear"},
      {"no raycast target lets the tap through", {{true, 0, 0}}, {{0, "below"}, {0, "ghost", 1, false}}, "below"},
      {"a child lies over its parent", {{true, 0, 0}}, {{0, "panel"}, {0, "icon", 1, true, "panel"}, {0, "under"}}, "under"},
      {"child over parent, parent last", {{true, 0, 0}}, {{0, "under"}, {0, "panel"}, {0, "icon", 1, true, "panel"}}, "icon"},
      {"a disabled raycaster is not asked", {{true, 0, 9, false}, {true, 0, 0}}, {{0, "hidden"}, {1, "shown"}}, "shown"},
      {"camera canvases: depth beats sorting order", {{false, 2, -5}, {false, 1, 500}}, {{1, "front order"}, {0, "front camera"}}, "front camera"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Canvas*> canvases;
    std::vector<Camera*> cams;
    for (size_t i = 0; i < c.canvases.size(); ++i) {
      const CanvasSpec& s = c.canvases[i];
      Camera* cam = nullptr;
      // A null camera makes the canvas an overlay.
      if (!s.overlay) cam = MakeCamera("Cam" + std::to_string(i), s.cameraDepth);
      Canvas* cv = MakeCanvas("Canvas" + std::to_string(i), s.sortingOrder, cam);
      cv->GetComponent<GraphicRaycaster>()->set_enabled(s.raycasterOn);
      canvases.push_back(cv);
    }
    std::vector<Image*> made;
    for (const ImageSpec& im : c.images) {
      Transform* parent = canvases[static_cast<size_t>(im.canvas)]->transform();
      // Searches the images made so far, so a parent must stand earlier in the row than its child.
      // With no match the image stays directly under its canvas.
      if (im.parent)
        for (Image* m : made)
          if (m->name() == im.parent) parent = m->transform();
      Image* img = MakeImage(im.name, parent, {0, 0}, {200, 200}, {1, 1, 1, im.alpha});
      img->set_raycastTarget(im.raycastTarget);
      made.push_back(img);
    }
    EXPECT_EQ(TopAtCentre(), c.expectTop);
    // The rows share one test body, so the scene is cleared here by hand. The event system goes
    // with it and is made again, as the next row's raycast needs a current one.
    Engine::Get().Reset();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
}

TEST_F(HitOrderTest, ACoveredImageDoesNotTakeTheTap) {
  // A board tile under a cover mark: the mark lies over the picture and takes the tap, even drawn clear.
  Canvas* c = MakeCanvas("Board", 0, MakeCamera("UICamera", 0));
  Image* tile = MakeImage("imag", c->transform(), {0, 0}, {120, 120});
  Image* mask = MakeImage("imagMask", tile->transform(), {0, 0}, {120, 120}, {0, 0, 0, 0});
  // 300 to the side with a half width of 60, so it starts 240 from the centre and stays out of the
  // tap's way.
  Image* other = MakeImage("other", c->transform(), {300, 0}, {120, 120});
  EXPECT_EQ(TopAtCentre(), "imagMask");
  mask->gameObject()->SetActive(false);
  EXPECT_EQ(TopAtCentre(), "imag");
  (void)other;
}

TEST_F(HitOrderTest, SwitchedOffCanvasesAndNonBlockingGroupsLetTapsThrough) {
  Canvas* under = MakeCanvas("Under", 0);
  MakeImage("floor", under->transform(), {0, 0}, {200, 200});
  Canvas* over = MakeCanvas("Over", 10);
  Image* top = MakeImage("popup", over->transform(), {0, 0}, {200, 200});
  EXPECT_EQ(TopAtCentre(), "popup");
  over->set_enabled(false);
  EXPECT_EQ(TopAtCentre(), "floor");
  over->set_enabled(true);
  // The group sits on the image's own object, so blocking must be looked up there as well as on
  // parents.
  auto* group = top->gameObject()->AddComponent<CanvasGroup>();
  group->set_blocksRaycasts(false);
  EXPECT_EQ(TopAtCentre(), "floor");
  group->set_blocksRaycasts(true);
  EXPECT_EQ(TopAtCentre(), "popup");
}

TEST_F(HitOrderTest, ReferenceCentreIsTheWorldOriginOnACameraCanvas) {
  // The sizes have nearly the same shape but different scales, so a mix-up of reference units and
  // pixels would show.
  for (Vector2 screen : {Vector2{750, 1334}, Vector2{1080, 1920}, Vector2{375, 667}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    Screen::width = static_cast<int>(screen.x);
    Screen::height = static_cast<int>(screen.y);
    Camera* cam = MakeCamera("UICamera", 0);
    cam->transform()->set_position({0, 0, -10});
    Canvas* c = MakeCanvas("Form", 0, cam);
    Canvas::ForceUpdateCanvases();
    Vector2 px = InputInjector::ReferenceToScreen({375, 667});
    // The camera stands at z -10, so a distance of 10 lands on the plane z = 0.
    Vector3 w = cam->ScreenToWorldPoint({px.x, px.y, 10});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
    Vector3 onCanvas;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(RT(c->gameObject()), px, cam, onCanvas));
    EXPECT_NEAR(onCanvas.x, 0, 1e-4);
    EXPECT_NEAR(onCanvas.y, 0, 1e-4);
    // The canvas fills the camera's view: ten world units tall.
    auto corners = RT(c->gameObject())->GetWorldCorners();
    // Corner 0 is the bottom left and corner 1 the top left, so their difference is the height.
    EXPECT_NEAR(corners[1].y - corners[0].y, 10, 1e-3);
    // The way back: the world origin must project to the pixel the check started from.
    Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, {0, 0, 0});
    EXPECT_NEAR(back.x, px.x, 1e-3);
    EXPECT_NEAR(back.y, px.y, 1e-3);
    // Removes this size's camera and canvas before the next screen size is set.
    Engine::Get().Reset();
  }
}

}  // namespace
}  // namespace uitest
