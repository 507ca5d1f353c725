// Where pictures land: the screen inside windows of any shape, and a small texture scaled up with
// every texel in its place (SDL's software triangles dropped the last row and column).
#include <gtest/gtest.h>

#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

TEST(LetterboxTest, TheScreenFillsTheWindowOnOneSideWithEqualBarsOnTheOther) {
  struct Case {
    int w, h;
    SDL_Rect want;
  };
  for (const Case& c : {Case{375, 667, {0, 0, 375, 667}},      // the phone's shape
                        Case{750, 1334, {0, 0, 750, 1334}},
                        Case{1000, 560, {343, 0, 314, 560}},   // wide: bars left and right
                        Case{375, 1000, {0, 166, 375, 667}},   // tall: bars above and below
                        Case{0, 600, {0, 0, 0, 600}}}) {        // minimised to nothing
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SDL_Rect r = LetterboxViewport(c.w, c.h, 750, 1334);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

class TexelTest : public UiTest {};

TEST_F(TexelTest, EveryTexelOfAScaledPictureCoversItsShareIncludingTheLastRowAndColumn) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  // 4 x 4 texels, each its own colour, drawn 400 x 400: each texel is a 100-pixel square.
  auto tex = std::make_shared<Texture2D>(4, 4, "texels");
  auto colour = [](int x, int y) { return Color{0.2f + 0.25f * static_cast<float>(x), 0.2f + 0.25f * static_cast<float>(y), 0.5f, 1}; };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, colour(x, y));
  Canvas* canvas = MakeCanvas("Canvas", 0);
  MakeImage("Picture", canvas->transform(), {0, 0}, {400, 400})->set_sprite(Sprite::Create(tex, {0, 0, 4, 4}));
  Frames(1);
  // The picture spans pixels 175..574 and 467..866; texel row 0 is its top row.
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 4; ++tx)
      for (auto [ox, oy] : {std::pair{2, 2}, {97, 97}}) {
        const int px = 175 + tx * 100 + ox, py = 467 + ty * 100 + oy;
        const Color got = target.PixelAt(px, py), want = colour(tx, ty);
        EXPECT_NEAR(got.r, want.r, 0.02) << "texel " << tx << "," << ty << " at " << px << "," << py;
        EXPECT_NEAR(got.g, want.g, 0.02) << "texel " << tx << "," << ty << " at " << px << "," << py;
      }
  UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
}  // namespace uitest
