/*
 * Tests the raycaster that a form builds over its input images: which of the sixteen screen tiles
 * list an image, which image a pixel hits in each raycast mode, and how items leave and re-enter
 * the tiles. The fixture opens the tile form and runs one frame, because the item list is filled
 * only then. The grid tests read tiles and items directly, the hit tests go through one helper
 * that compares object names, and the last test sends real taps through the input path.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "uiframework/CUIEventScript.h"
#include "uiframework/UIEventListener.h"
#include "uiframework/VashkGraphicRaycaster.h"

namespace formtest {
namespace {

using engine::GameObject;
using Mode = VashkGraphicRaycaster::RaycastMode;

class RaycasterTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form = Mgr().OpenForm(kTiles, false, true, false);
    ASSERT_NE(form, nullptr);
    Frames(1);  // the raycaster starts and collects its items
    ray = form->vashkGraphicRaycaster.get();
    ASSERT_NE(ray, nullptr);
  }
  // The name of the first hit at a screen pixel, "" for none.
  std::string HitAt(Mode mode, float x, float y) {
    // The mode is switched for this one query and put back to Vashk_tile before returning, so a
    // test that needs another mode across several frames has to set raycastMode itself.
    ray->raycastMode = mode;
    engine::PointerEventData e;
    e.position = {x, y};
    std::vector<engine::RaycastResult> results;
    ray->Raycast(e, results);
    ray->raycastMode = Mode::Vashk_tile;
    return results.empty() ? "" : results.front().gameObject->name();
  }
  static bool TileHas(const VashkGraphicRaycaster::Tile* t, const std::string& name) {
    for (auto& item : t->items)
      if (item->m_image->gameObject()->name() == name) return true;
    return false;
  }
  CUIForm* form = nullptr;
  VashkGraphicRaycaster* ray = nullptr;
};

TEST_F(RaycasterTest, TilesCoverTheScreenInFourByFourAndHoldWhatOverlapsThem) {
  EXPECT_TRUE(form->IsUseVashkGraphicRaycaster());
  // A 750 x 1334 screen cut in four gives 187.5 x 333.5, and the tile sizes are whole numbers
  // rounded down.
  EXPECT_EQ(ray->tileSizeX(), 187);
  EXPECT_EQ(ray->tileSizeY(), 333);
  ASSERT_EQ(ray->items().size(), 3u);  // Span, Corner and Off carry a CUIEventScript
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(testing::Message() << c << "," << r);
      bool spanTile = (c == 1 || c == 2) && (r == 1 || r == 2);
      EXPECT_EQ(TileHas(ray->tile(c, r), "Span"), spanTile);
      EXPECT_EQ(TileHas(ray->tile(c, r), "Corner"), c == 0 && r == 0);
    }
}

struct HitCase {
  float x, y;
  const char* tiles;  // Vashk_tile
  const char* stock;  // Vanta: every raycast-target graphic
};

TEST_F(RaycasterTest, TheGridAgreesWithTheListAndDiffersFromTheStockTestOnlyWhereItShould) {
  const HitCase cases[] = {
      {375, 667, "Span", "Span"},       // the centre, four tiles meet here
      {280, 667, "Span", "Span"},       // column 1
      {470, 667, "Span", "Span"},       // column 2
      {60, 60, "Corner", "Bg"},         // raycast target off: only the own modes hit it
      {700, 1284, "", "Listened"},      // listener-hooked images are no input images
      {375, 1067, "", "Bg"},            // disabled image
      {100, 1000, "", "Bg"},
      {-5, 600, "", ""},                // off the screen
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(HitAt(Mode::Vashk_tile, c.x, c.y), c.tiles);
    EXPECT_EQ(HitAt(Mode::Vashk, c.x, c.y), c.tiles);
    EXPECT_EQ(HitAt(Mode::Vanta, c.x, c.y), c.stock);
  }
  // A value outside the three modes reports no hit, even at the centre where all three find Span.
  EXPECT_EQ(HitAt(static_cast<Mode>(7), 375, 667), "");
}

TEST_F(RaycasterTest, RemoveAndRefreshKeepOneItemPerImage) {
  auto* span = Child(form, "Span")->GetComponent<engine::Image>();
  ray->RemoveItem(span);
  // The second removal finds nothing to remove and must leave the other two items alone.
  ray->RemoveItem(span);
  EXPECT_EQ(ray->items().size(), 2u);
  EXPECT_FALSE(TileHas(ray->tile(1, 1), "Span"));
  EXPECT_EQ(HitAt(Mode::Vashk_tile, 375, 667), "");
  ray->RefreshItem(span);
  // Refreshing an image that is already listed must not add it twice. Tile (2, 2) holds only Span,
  // so a duplicate would show there as size 2.
  ray->RefreshItem(span);
  EXPECT_EQ(ray->items().size(), 3u);
  EXPECT_EQ(ray->tile(2, 2)->items.size(), 1u);
  EXPECT_EQ(HitAt(Mode::Vashk_tile, 375, 667), "Span");
}

TEST_F(RaycasterTest, ADestroyedInputImageIsAMiss) {
  // RemoveItem is not called first, so this covers an image that disappears without the raycaster
  // being told.
  engine::Object::Destroy(Child(form, "Span"));
  Frames(1);
  EXPECT_EQ(HitAt(Mode::Vashk_tile, 375, 667), "");
}

TEST_F(RaycasterTest, ListenerHookedControlsNeedVantaMode) {
  int clicks = 0;
  UIEventListener::AddOnClickListener(Child(form, "Listened"), [&](engine::PointerEventData&) { ++clicks; });
  Tap(Child(form, "Listened"));
  // The first tap runs in the mode the form opened with, where Listened is not an input item, so
  // the listener stays silent. The second tap differs only in the mode.
  EXPECT_EQ(clicks, 0);
  ray->raycastMode = Mode::Vanta;
  Tap(Child(form, "Listened"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace formtest
