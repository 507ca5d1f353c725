// A picture of one camera's view: what that camera draws at the asked size, and nothing of the
// overlay canvases or of the camera's own target.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFixture.h"
#include "framework/GameUtility.h"

namespace uitest {
namespace {

class SnapshootTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UiRenderer::Get().Install();
    cam = MakeCamera("UICamera", 0);
    cam->set_backgroundColor({0, 0, 1, 1});
    // Red on the left half of the camera's canvas; green over the whole screen on an overlay.
    Canvas* withCamera = MakeCanvas("WithCamera", 0, cam);
    MakeImage("Left", withCamera->transform(), {-187.5f, 0}, {375, 1334}, {1, 0, 0, 1});
    Canvas* overlay = MakeCanvas("Overlay", 5);
    MakeImage("Cover", overlay->transform(), {0, 0}, {750, 1334}, {0, 1, 0, 1});
    Frames(1);
  }
  static void ExpectColour(const Texture2D& t, int x, int y, Color want) {
    Color got = t.GetPixel(x, y);
    EXPECT_NEAR(got.r, want.r, 0.02) << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.02) << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.02) << x << "," << y;
  }
  Camera* cam = nullptr;
};

TEST_F(SnapshootTest, DrawsTheCameraAloneAtTheAskedSizeAndGivesItsTargetBack) {
  auto own = std::make_shared<RenderTexture>();
  own->width = 32;
  own->height = 32;
  cam->set_targetTexture(own);
  for (auto [w, h] : {std::pair{75, 133}, {750, 1334}, {150, 266}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::shared_ptr<Texture2D> picture = GameUtility::Snapshoot(cam, w, h);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), w);
    EXPECT_EQ(picture->height(), h);
    ExpectColour(*picture, w / 8, h / 2, {1, 0, 0, 1});
    ExpectColour(*picture, w - w / 8, h / 2, {0, 0, 1, 1});
    ExpectColour(*picture, w - w / 8, h / 8, {0, 0, 1, 1});
    EXPECT_EQ(cam->targetTexture(), own);
  }
}

TEST_F(SnapshootTest, RefusedRequestsGiveNothingAndLeaveTheCameraAsItWas) {
  struct Case {
    const char* what;
    bool withCamera;
    int w, h;
  };
  const Case cases[] = {
      {"no camera", false, 64, 64},  {"zero width", true, 0, 64},         {"negative height", true, 64, -1},
      {"side too long", true, 9000, 8}, {"too many pixels", true, 8000, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    EXPECT_EQ(GameUtility::Snapshoot(c.withCamera ? cam : nullptr, c.w, c.h), nullptr);
    EXPECT_FALSE(log.entries().empty());
    EXPECT_EQ(cam->targetTexture(), nullptr);
  }
  // The screen's own picture is drawn as before.
  HeadlessTarget screen(750, 1334);
  UiRenderer::Get().SetTarget(screen.renderer());
  Frames(1);
  Color top = screen.PixelAt(600, 100);
  EXPECT_NEAR(top.g, 1, 0.02);
  UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
}  // namespace uitest
