// The debug tools through the real program: with the host's debug flag the overlay shows frame
// rate and memory, its widget opens the test form, whose first entry opens the log console; the
// console's tab opens it too. Without the flag none of them shows.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/E2eSupport.h"

namespace {

using e2e::fs::path;

// The overlay widget's dark panel on the left above the middle; the log tab at the left edge.
constexpr int kWidgetX = 30, kWidgetY = 667 - 150;
constexpr int kTabX = 20, kTabY = 407;

bool IsDarkPanel(const path& png, int x, int y) {
  auto p = e2e::PixelAt(png, x, y);
  return p && p->r < 70 && p->g < 70 && p->b < 90;
}

void WriteFile(const path& file, const std::string& text) { std::ofstream(file) << text; }

void StartOnce(const path& dir) {
  // The first start goes through the loading bar into play; later starts open the home screen.
  auto run = e2e::RunGame(dir, 200);
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

TEST(DebugToolsTest, WithTheDebugFlagTheOverlayConsoleAndTestFormWork) {
  const auto dir = e2e::FreshDir("debug-on");
  const auto out = e2e::OutDir();
  WriteFile(dir / "host_settings.json", R"({"debug": true})");
  StartOnce(dir);

  const path overlay = out / "debug-overlay.png";
  auto run = e2e::RunGame(dir, 240, {"--screenshot", overlay.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(IsDarkPanel(overlay, kWidgetX, kWidgetY));
  EXPECT_TRUE(IsDarkPanel(overlay, kTabX, kTabY));

  // A double tap on the tab opens the console with the log so far.
  const path console = out / "debug-console.png";
  WriteFile(dir / "console.txt", "200 tap 48 407\n206 tap 48 407\n");
  run = e2e::RunGame(dir, 240, {"--input", (dir / "console.txt").string(), "--screenshot", console.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(IsDarkPanel(console, 375, 700));

  // A tap on the widget opens the test form over the home screen; its first entry the console.
  const path test = out / "debug-test-form.png";
  WriteFile(dir / "test.txt", "200 tap 135 517\n");
  run = e2e::RunGame(dir, 240, {"--input", (dir / "test.txt").string(), "--screenshot", test.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto button = e2e::PixelAt(test, 375, 667 - 118);  // the green first entry
  ASSERT_TRUE(button);
  EXPECT_GT(button->g, button->r + 40) << button->r << "," << button->g << "," << button->b;

  const path fromTest = out / "debug-console-from-test.png";
  WriteFile(dir / "entry.txt", "200 tap 135 517\n220 tap 375 549\n");
  run = e2e::RunGame(dir, 250, {"--input", (dir / "entry.txt").string(), "--screenshot", fromTest.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(IsDarkPanel(fromTest, 375, 1000 - 300));
}

TEST(DebugToolsTest, WithoutTheFlagNothingOfThemShows) {
  const auto dir = e2e::FreshDir("debug-off");
  const auto out = e2e::OutDir();
  StartOnce(dir);
  const path home = out / "debug-off-home.png";
  auto run = e2e::RunGame(dir, 240, {"--screenshot", home.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(IsDarkPanel(home, kWidgetX, kWidgetY));
  EXPECT_FALSE(IsDarkPanel(home, kTabX, kTabY));
  // Exactly the home screen a player without the flag sees (the start-up test's reference).
  const auto differs = testsupport::CompareFileWithReference(home, "e2e_home.png");
  EXPECT_FALSE(differs) << home << ": " << differs.value_or("");
}

}  // namespace
