// The play screen drawn at the reference size with a level on it, written as a PNG for a look, and
// checked where a look alone could miss it: the board stays below the top bar and above the tray.
#include <filesystem>

#include "support/TestPictures.h"
#include "engine/Application.h"
#include "engine/render/UiRenderer.h"
#include "game/PlayFixture.h"
#include "game/rules/BoardLayout.h"

namespace playtest {
namespace {

TEST_F(PlayTest, DrawsABuiltLevelBetweenTopBarAndTray) {
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  PlayCtrl* play = OpenPlay(12);
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Install();
  ASSERT_NE(play, nullptr);
  // One tile in the tray, to show the tray in use.
  for (ItemCtrl* tile : BoardTiles())
    if (!tile->ItemImageMask->activeSelf()) {
      TapTile(tile);
      break;
    }
  Frames(40);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "play_screen.png");
  engine::UiRenderer::Get().SetTarget(nullptr);

  // Every tile picture lies in the board area, in "Bg" units (y up, centre origin).
  engine::RectTransform* bg = dynamic_cast<engine::RectTransform*>(play->transform()->Find("Bg"));
  ASSERT_NE(bg, nullptr);
  for (ItemCtrl* tile : BoardTiles()) {
    auto* rt = dynamic_cast<engine::RectTransform*>(tile->ItemImage->transform());
    for (engine::Vector3 corner : rt->GetWorldCorners()) {
      engine::Vector3 p = bg->InverseTransformPoint(corner);
      EXPECT_LE(p.y, rules::BoardLayout::kTopBarBottom + 0.5f) << tile->gameObject()->name();
      EXPECT_GE(p.y, rules::BoardLayout::kTrayTop - 0.5f) << tile->gameObject()->name();
      EXPECT_LE(std::abs(p.x), 375.f);
    }
  }
}

}  // namespace
}  // namespace playtest
