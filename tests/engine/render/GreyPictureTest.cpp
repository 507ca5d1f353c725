// A picture drawn with a grey material comes out grey from both back-ends, from one grey copy of
// its texture that is made once.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/assets/GreyTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

class GreyPictureTest : public UiTest {
 protected:
  // Left half pure red, right half pure blue, fully opaque.
  static std::shared_ptr<Texture2D> RedBlue() {
    auto t = std::make_shared<Texture2D>(64, 64, "redblue");
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) t->SetPixel(x, y, x < 32 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    return t;
  }
  // Builds the scene both back-end tests draw. The sprite takes the whole 64 x 64 texture and
  // stretches it to 400 x 400 at the canvas centre, so a texel covers 6.25 pixels and the colour
  // border falls on the centre column. The material alone asks for grey; the texture stays
  // coloured.
  Image* GreyedPicture(const std::shared_ptr<Texture2D>& tex) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* img = MakeImage("Picture", canvas->transform(), {0, 0}, {400, 400});
    img->set_sprite(Sprite::Create(tex, {0, 0, 64, 64}));
    img->set_material(std::make_shared<Material>(Shader::Find("UI/Default_Grey")));
    return img;
  }
};

TEST_F(GreyPictureTest, SoftwareBackEndDrawsTheGreyedPictureInGrey) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  GreyedPicture(RedBlue());
  Frames(1);
  // Picture spans x 175..575, y 467..867; red turns to 0.299, blue to 0.114.
  for (auto [x, y, level] : {std::tuple{250, 667, 0.299f}, {500, 667, 0.114f}, {200, 500, 0.299f}, {550, 850, 0.114f}}) {
    // Sample x 250 lies 75 pixels into the picture, texel 12, in the red half; x 500 lies 325 in,
    // texel 52, in the blue half.
    const Color c = target.PixelAt(x, y);
    EXPECT_NEAR(c.r, level, 0.02) << x << "," << y;
    EXPECT_NEAR(c.g, level, 0.02) << x << "," << y;
    EXPECT_NEAR(c.b, level, 0.02) << x << "," << y;
  }
  // The target is a local, so the renderer singleton must let go of it before it is destroyed.
  UiRenderer::Get().SetTarget(nullptr);
}

TEST_F(GreyPictureTest, BothBackEndsDrawTheSameGreyPixels) {
  auto tex = RedBlue();
  Image* img = GreyedPicture(tex);
  // A plain-colour panel under a grey material turns grey as well.
  Image* panel = MakeImage("Panel", img->transform()->parent(), {0, 500}, {200, 100}, {0, 1, 0, 1});
  // Shares the picture's material but has no sprite, so its grey must come from the vertex colour.
  // Its centre lands at y 667 - 500 = 167, the third sample point below.
  panel->set_material(img->material());

  HeadlessTarget soft(750, 1334);
  ASSERT_TRUE(soft.ok());
  UiRenderer::Get().SetTarget(soft.renderer());
  UiRenderer::Get().Install();
  // The same scene is drawn once per target; this first frame stays in soft and is read back after
  // the switch to SDL.
  Frames(1);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  UiRenderer::Get().SetTarget(sdl);
  Frames(1);
  for (auto [x, y] : {std::pair{250, 667}, {500, 667}, {375, 167}}) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // Pitch counts bytes and may include padding, so rows are stepped in bytes, then 4 bytes per
    // pixel.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * 4), surface->format, &r, &g, &b, &a);
    const Color s = soft.PixelAt(x, y);
    EXPECT_EQ(r, g) << x << "," << y;
    EXPECT_EQ(g, b) << x << "," << y;
    EXPECT_NEAR(r / 255.f, s.r, 0.02) << x << "," << y;
    EXPECT_NEAR(s.r, s.g, 0.01) << x << "," << y;
    EXPECT_NEAR(s.g, s.b, 0.01) << x << "," << y;
  }
  // Agreement alone would also pass if both were wrong alike, so pure green is pinned to its
  // weight, 0.587.
  EXPECT_NEAR(soft.PixelAt(375, 167).r, 0.587f, 0.02);
  // Detach first, then destroy the renderer, then free the surface it draws into.
  UiRenderer::Get().SetTarget(nullptr);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

TEST(GreyCopyTest, OneCopyPerTextureRemadeWhenItsPixelsChangeAndDroppedWithIt) {
  EXPECT_EQ(GreyCopy(nullptr), nullptr);
  // Counts are compared with this starting value, as earlier tests may have left copies alive.
  const size_t before = GreyCopyCount();
  auto tex = std::make_shared<Texture2D>(2, 1, "two");
  tex->SetPixel(0, 0, {1, 0, 0, 0.5f});
  tex->SetPixel(1, 0, {0, 1, 0, 1});
  auto grey = GreyCopy(tex);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(GreyCopy(tex), grey);
  EXPECT_NE(grey, tex);
  EXPECT_EQ(GreyCopyCount(), before + 1);
  Color p = grey->GetPixel(0, 0);
  EXPECT_NEAR(p.r, 0.299f, 0.01);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
  // Alpha is carried over unweighted.
  EXPECT_NEAR(p.a, 0.5f, 0.01);
  // The source keeps its colours.
  EXPECT_EQ(tex->GetPixel(0, 0).g, 0.f);

  // Writing a pixel makes the existing copy stale; the next call must show blue's 0.114 instead of
  // red's 0.299.
  tex->SetPixel(0, 0, {0, 0, 1, 1});
  auto again = GreyCopy(tex);
  EXPECT_NEAR(again->GetPixel(0, 0).r, 0.114f, 0.01);
  // Both grey pointers are still held here, so the count has to follow the source's lifetime, and
  // the cache must not keep the source alive.
  tex.reset();
  EXPECT_EQ(GreyCopyCount(), before);
}

}  // namespace
}  // namespace uitest
