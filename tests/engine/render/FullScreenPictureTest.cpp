// A picture as large as the screen, drawn headless, shows its own pixels everywhere (SDL's
// software triangles used to lose their way on it).
#include <gtest/gtest.h>

#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

class FullScreenPictureTest : public UiTest {};

TEST_F(FullScreenPictureTest, EveryCornerOfAScreenSizedPictureShowsItsOwnColour) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();

  // Red grows to the right, green downwards: any pixel tells where in the picture it came from.
  auto gradient = std::make_shared<Texture2D>(750, 1334, "gradient");
  for (int y = 0; y < 1334; ++y)
    for (int x = 0; x < 750; ++x)
      gradient->SetPixel(x, y, {static_cast<float>(x) / 749.f, static_cast<float>(y) / 1333.f, 0.5f, 1});
  // Placed as the form manager places its camera and forms: far from the origin, forms 500 ahead.
  Camera* cam = MakeCamera("UICamera", 0);
  cam->transform()->set_position({1000, 1000, 1000});
  for (Canvas* canvas : {MakeCanvas("Overlay", 0), MakeCanvas("WithCamera", 1, cam)}) {
    SCOPED_TRACE(canvas->gameObject()->name());
    canvas->set_planeDistance(500);
    Image* picture = MakeImage("Picture", canvas->transform(), {0, 0}, {750, 1334});
    picture->set_sprite(Sprite::Create(gradient, {0, 0, 750, 1334}));
    Frames(1);
    for (auto [x, y] : {std::pair{20, 20}, {730, 20}, {20, 1314}, {730, 1314}, {600, 300}, {150, 1000}, {375, 667}}) {
      const Color c = target.PixelAt(x, y);
      EXPECT_NEAR(c.r, x / 749.f, 0.03) << x << "," << y;
      EXPECT_NEAR(c.g, y / 1333.f, 0.03) << x << "," << y;
      EXPECT_NEAR(c.b, 0.5f, 0.03) << x << "," << y;
    }
    canvas->gameObject()->SetActive(false);
  }
  UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
}  // namespace uitest
