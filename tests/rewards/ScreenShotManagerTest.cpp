// The screenshot: what the screen shows, written as a JPEG into the camera folder of the writable
// folder and handed to the host's media scanner; its default name; and the watermark blend.
#include "rewards/ScreenShotManager.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class ScreenShotManagerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The data path and the screen size are statics of the engine, so the old values are kept for
    // TearDown. Meanwhile pictures go into the test's own folder.
    saved_ = {engine::Application::persistentDataPath, engine::Screen::width, engine::Screen::height};
    engine::Application::persistentDataPath = dir_.string();
    engine::Screen::width = 300;
    engine::Screen::height = 534;
  }
  void TearDown() override {
    engine::Application::persistentDataPath = saved_.path;
    engine::Screen::width = saved_.w;
    engine::Screen::height = saved_.h;
    GameTest::TearDown();
  }
  // A screen filled with one colour.
  void PaintScreen(engine::Color colour) {
    auto* canvas = engine::GameObject::Create("Canvas", true)->AddComponent<engine::Canvas>();
    auto* fill = engine::GameObject::Create("Fill", true);
    fill->transform()->SetParent(canvas->transform(), false);
    auto* rt = dynamic_cast<engine::RectTransform*>(fill->transform());
    // Anchors at the two opposite corners with no extra size stretch the fill over its whole
    // parent, whatever the screen size is.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    fill->AddComponent<engine::Image>()->set_color(colour);
  }
  ScreenShotManager* Manager() { return engine::GameObject::Create("ScreenShot", true)->AddComponent<ScreenShotManager>(); }
  fs::path Camera() const { return dir_ / "DCIM" / "Camera"; }

  struct {
    std::string path;
    int w, h;
  } saved_;
};

TEST_F(ScreenShotManagerTest, WritesTheFrameAsAJpegOfTheScreensSizeAndTheHostScansIt) {
  PaintScreen({0.9f, 0.1f, 0.1f, 1});
  ScreenShotManager* shots = Manager();
  shots->CaptureScreenshot("level.jpg");
  EXPECT_FALSE(fs::exists(Camera() / "level.jpg")) << "the picture is taken at the end of the frame";
  Frames(3);
  const fs::path file = Camera() / "level.jpg";
  ASSERT_TRUE(fs::is_regular_file(file));
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 300);
  EXPECT_EQ(picture->h, 534);
  // The conversion fixes four bytes per pixel in the order red, green, blue, alpha, so the offsets
  // below do not depend on the format the JPEG loader chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // This is the middle of the 300 by 534 picture, row 267 and column 150. Rows are stepped by the
  // pitch because a surface may pad them beyond width times four.
  const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 267 * rgba->pitch + 150 * 4;
  // 0.9 of 255 is about 230 and 0.1 of 255 about 26. The tolerance of 12 leaves room for JPEG
  // being lossy.
  EXPECT_NEAR(px[0], 230, 12) << "it shows what the screen showed";
  EXPECT_NEAR(px[1], 26, 12);
  EXPECT_NEAR(px[2], 26, 12);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
  // The whole list is compared, so a second scan or another path would fail too.
  EXPECT_EQ(host::SimulatedHost::Get().counters().scannedFiles, std::vector<std::string>{file.string()});
}

TEST_F(ScreenShotManagerTest, AnEmptyNameIsDatedAndANameWithAFolderIsRefused) {
  ScreenShotManager* shots = Manager();
  // All three requests are made before a frame runs. Only the empty name may leave a file, so the
  // single entry counted below also shows that the other two were dropped.
  shots->CaptureScreenshot("");
  shots->CaptureScreenshot("../escape.jpg");
  shots->CaptureScreenshot("..");
  Frames(3);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Camera())) names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  const std::string& name = names[0];
  ASSERT_EQ(name.rfind("Screenshot_", 0), 0u) << name;
  // "Screenshot_" has 11 characters and ".jpg" has 4, so more than 15 means at least one digit
  // between them. It also keeps the subtractions below from wrapping around.
  ASSERT_GT(name.size(), 15u);
  EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
  const std::string digits = name.substr(11, name.size() - 15);
  for (char c : digits) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << name;
  EXPECT_FALSE(fs::exists(dir_ / "DCIM" / "escape.jpg"));
  // A refused name must not reach the media scanner either.
  EXPECT_EQ(host::SimulatedHost::Get().counters().scannedFiles.size(), 1u);
}

TEST_F(ScreenShotManagerTest, TheTimePartRunsTheLocalDateAndTimeTogetherWithoutLeadingZeros) {
  const std::string t = ScreenShotManager::GetCurTime();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. Since nothing is padded, 5
  // March 2026 begins with "202635".
  EXPECT_EQ(t.rfind(std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_mday), 0), 0u)
      << t;
  // Four digits of year are followed by month, day, hour, minute and second with one or two digits
  // each, which gives 9 to 14 characters.
  EXPECT_GE(t.size(), 4u + 1 + 1 + 1 + 1 + 1);
  EXPECT_LE(t.size(), 4u + 2 + 2 + 2 + 2 + 2);
}

TEST_F(ScreenShotManagerTest, TheWatermarkBlendsByItsAlphaNearTheLowerRightCorner) {
  struct Case {
    const char* name;
    int markWidth;
    int expectLeft;  // background column of the watermark's first column
  };
  // The mark ends ten columns short of the right edge. Width 4 starts at 20 - 4 - 10 = 6; width 14
  // would start at -4, so its first four columns fall off the left side and must be skipped.
  const Case cases[] = {{"fits", 4, 20 - 4 - 10}, {"wider than the room left", 14, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bg = std::make_shared<engine::Texture2D>(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) bg->SetPixel(x, y, {0, 0, 1, 1});
    engine::Texture2D mark(c.markWidth, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < c.markWidth; ++x) mark.SetPixel(x, y, {1, 0, 0, 0.5f});
    mark.SetPixel(c.markWidth - 1, 1, {1, 0, 0, 1});  // its lower right pixel, fully opaque
    auto out = ScreenShotManager::AddWatermark(bg, mark);
    // The blend is done in the background itself, and the same pointer is handed back, so a caller
    // does not keep an unmarked picture.
    ASSERT_EQ(out, bg);
    // Rows 8 and 9 from the bottom are rows 11 and 10 from the top.
    const int right = c.expectLeft + c.markWidth - 1;
    // Both cases end in column 9, from 6 + 4 - 1 and -4 + 14 - 1. The mark's opaque corner lands
    // there and replaces the blue entirely.
    EXPECT_EQ(out->GetPixel(right, 11), (engine::Color{1, 0, 0, 1}));
    // The first visible column is 6 in the first case and 0 in the clipped one. Half-transparent
    // red over blue leaves 0.5 of each.
    const engine::Color half = out->GetPixel(std::max(0, c.expectLeft), 10);
    EXPECT_NEAR(half.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.b, 0.5f, 0.01f);
    EXPECT_EQ(out->GetPixel(right + 1, 11), (engine::Color{0, 0, 1, 1})) << "nothing right of the watermark";
    EXPECT_EQ(out->GetPixel(right, 12), (engine::Color{0, 0, 1, 1})) << "nothing below its lower edge";
    EXPECT_EQ(out->GetPixel(right, 9), (engine::Color{0, 0, 1, 1})) << "nothing above it";
  }
}

}  // namespace
