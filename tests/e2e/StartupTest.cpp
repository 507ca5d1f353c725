// The road from start-up to the first screen, through the real program: the loading bar, the very
// first start going straight into play, every later start going home, and the settings above home.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/E2eSupport.h"

namespace {

using e2e::Events;

size_t Count(const std::vector<std::string>& v, const std::string& what) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), what));
}

// The whole 750 x 1334 frame, looking as the screen's reference.
void ExpectScreenshot(const e2e::fs::path& png) {
  auto size = e2e::PngSize(png);
  ASSERT_TRUE(size) << png;
  EXPECT_EQ(size->first, 750u) << png;
  EXPECT_EQ(size->second, 1334u) << png;
  EXPECT_SHOT_LOOKS_AS_REFERENCE(png);
}

TEST(StartupTest, FirstStartPlaysAfterTheLoadingBarAndLaterStartsGoHome) {
  const auto dir = e2e::FreshDir("startup");
  const auto out = e2e::OutDir();

  // 1.5 s in: the loading screen is up and nothing has been decided.
  auto run = e2e::RunGame(dir, 90, {"--screenshot", (out / "loading.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectScreenshot(out / "loading.png");
  EXPECT_EQ(Events(dir), std::vector<std::string>{"show_gameloading_page"});
  EXPECT_EQ(e2e::SavedInt(dir, "FirstEndGameShowPlay"), 0);

  // Just short of the 3 s bar nothing opens yet.
  run = e2e::RunGame(dir, 175);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(Events(dir), "show_gameplay"), 0u);
  EXPECT_EQ(e2e::SavedInt(dir, "FirstEndGameShowPlay"), 0);

  // Past it, the very first completed start goes straight into play, without the home screen.
  run = e2e::RunGame(dir, 200, {"--screenshot", (out / "play.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectScreenshot(out / "play.png");
  auto events = Events(dir);
  EXPECT_EQ(Count(events, "show_gameplay"), 1u);
  EXPECT_EQ(Count(events, "show_home_page"), 0u);
  EXPECT_EQ(e2e::SavedInt(dir, "FirstEndGameShowPlay"), 1);

  // A second start with the same data folder opens the home screen.
  run = e2e::RunGame(dir, 200, {"--screenshot", (out / "home.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectScreenshot(out / "home.png");
  events = Events(dir);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"show_gameloading_page", "show_home_page"}));
  EXPECT_EQ(Count(events, "show_gameplay"), 1u);

  // The settings button of the home screen, tapped through a pointer event, opens the settings.
  const auto script = out / "settings-input.txt";
  {
    std::ofstream s(script);
    s << "# the home screen is up from frame 181\n200 tapobj UIRoot/Canvas_MainUI/Bg/TopRoot/Seting\n";
  }
  run = e2e::RunGame(dir, 240, {"--input", script.string(), "--screenshot", (out / "settings.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectScreenshot(out / "settings.png");
  EXPECT_EQ(run.output.find("no active object"), std::string::npos) << run.output;

  // And play from the home screen leads into the level.
  {
    std::ofstream s(script);
    s << "200 tapobj UIRoot/Canvas_MainUI/Bg/PlayBtn\n";
  }
  run = e2e::RunGame(dir, 240, {"--input", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  events = Events(dir);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"show_home_page", "click_start", "show_gameplay"}));
}

}  // namespace

namespace {

TEST(StartupTest, ABrokenStartSceneStopsWithAFailureNamingTheFile) {
  struct Case {
    const char* name;
    const char* scene;
    const char* named;
  } cases[] = {
      {"malformed", "{\"objects\": [", "malformed JSON"},
      {"unknown component", R"({"objects": [{"name": "Start", "components": [{"type": "NoSuchStart"}]}]})",
       "NoSuchStart"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = e2e::FreshDir("broken-start");
    const auto res = e2e::FreshDir("broken-start-resources");
    std::filesystem::create_directories(res / "Scenes");
    std::ofstream(res / "Scenes" / "Start.json") << c.scene;
    auto run = e2e::RunGame(dir, 30, {"--resources", res.string()});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scenes/Start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

}  // namespace
