/*
 * Checks the helpers that describe the environment: folders by platform, start-up, screen shape,
 * size and path text, and thread counts. Their inputs are static engine values, and some results
 * are kept after the first use. The fixture therefore points the paths into a scratch folder,
 * resets the helpers before and after each test, and restores the paths and the platform.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/GameUtility.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::RuntimePlatform;

class EnvironmentTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = testsupport::ScratchDir("tm_env_");
    // The order is streaming, persistent, data. TearDown restores them by index.
    saved = {Application::streamingAssetsPath, Application::persistentDataPath, Application::dataPath};
    savedPlatform = Application::platform;
    Application::streamingAssetsPath = (root / "streaming").string();
    Application::persistentDataPath = (root / "persistent").string();
    Application::dataPath = (root / "data").string();
    GameUtility::ResetForTests();
  }
  void TearDown() override {
    Application::streamingAssetsPath = saved[0];
    Application::persistentDataPath = saved[1];
    Application::dataPath = saved[2];
    Application::platform = savedPlatform;
    // The screen goes back to fixed numbers, not to saved ones, because a test here changes its
    // size.
    engine::Screen::width = 750;
    engine::Screen::height = 1334;
    GameUtility::ResetForTests();
    fs::remove_all(root);
    EngineTest::TearDown();
  }
  fs::path root;
  std::vector<std::string> saved;
  RuntimePlatform savedPlatform{};
};

TEST_F(EnvironmentTest, FoldersByPlatform) {
  Application::platform = RuntimePlatform::Android;
  GameUtility::Init();
  EXPECT_EQ(GameUtility::ReadonlyPath(), Application::streamingAssetsPath + "/");
  EXPECT_EQ(GameUtility::WritablePath(), Application::persistentDataPath + "/");
  EXPECT_FALSE(GameUtility::isEditorMode());
  EXPECT_TRUE(GameUtility::isDebugMode());
  EXPECT_TRUE(GameUtility::IsMainThread());
  // SetUp only names this folder, so it is Init that has to create it.
  EXPECT_TRUE(fs::is_directory(*GameUtility::WritablePath()));

  Application::platform = RuntimePlatform::LinuxPlayer;
  // A second Init works the folders out again for the new platform, unlike the start-up call,
  // which acts once.
  GameUtility::Init();
  EXPECT_EQ(GameUtility::WritablePath(), Application::persistentDataPath + "/.data/");
  EXPECT_TRUE(fs::is_directory(*GameUtility::WritablePath()));
  EXPECT_FALSE(fs::exists(Application::dataPath)) << "the read-only data folder is never written";
}

TEST_F(EnvironmentTest, StartUpRunsOnce) {
  Application::platform = RuntimePlatform::Android;
  GameUtility::OnGameStartUp();
  // Moving the path after the first start-up must have no effect: the second call returns without
  // looking at it, and the old folder stays.
  Application::persistentDataPath = (root / "elsewhere").string();
  GameUtility::OnGameStartUp();
  EXPECT_EQ(GameUtility::WritablePath(), (root / "persistent").string() + "/");
}

TEST_F(EnvironmentTest, AspectRatioIsMeasuredOnce) {
  struct Case {
    int w, h;
    bool tablet, longScreen;
  };
  // Height over width is about 1.78 for the first screen, which is neither shape, 1.33 for the
  // tablet and 2.17 for the long screen.
  for (const Case& c : {Case{1080, 1920, false, false}, Case{1536, 2048, true, false}, Case{1080, 2340, false, true}}) {
    // Without the reset every case would get the answer measured for the first.
    GameUtility::ResetForTests();
    engine::Screen::width = c.w;
    engine::Screen::height = c.h;
    engine::LogCapture log;
    EXPECT_EQ(GameUtility::IpadAspectRatio(), c.tablet) << c.w;
    EXPECT_EQ(GameUtility::IsLongScreen(), c.longScreen) << c.w;
    // Two questions but one log line: a single measurement answers both.
    EXPECT_EQ(log.Count("--AspectRatio-->"), 1u);
    engine::Screen::width = 2000;
    EXPECT_EQ(GameUtility::IpadAspectRatio(), c.tablet) << "the cache is not refreshed";
  }
}

TEST_F(EnvironmentTest, FormatBytesAndThreadCounts) {
  // 1536 / 1024 is 1.5. The unit changes at 1024, so 1023 is still given in bytes, and a negative
  // size keeps its sign.
  EXPECT_EQ(GameUtility::FormatBytes(1536), "1.50KB");
  EXPECT_EQ(GameUtility::FormatBytes(0), "0.00B");
  EXPECT_EQ(GameUtility::FormatBytes(-2048), "-2.00KB");
  EXPECT_EQ(GameUtility::FormatBytes(1023), "1023.00B");
  EXPECT_EQ(GameUtility::NormalizerDir("a\\\\b//c/d"), "a/b/c/d");

  int cpus = engine::SystemInfo::processorCount, mem = engine::SystemInfo::systemMemorySize;
  using T = GameUtility::enThreadCount;
  struct Case {
    int cpus, mem;
    T count;
    int expected;
  };
  // Memory limits the count as well as the processors do. With 8 processors and 4096 the low load
  // gets 4 threads and the high load 8, but 1024 brings both down to 2, and 512 leaves the high
  // load none. A single processor gives the low load no thread, and 16 give it 6. The fixed choice
  // Three gives 3.
  for (const Case& c : {Case{8, 4096, T::AutomaticLowLoad, 4}, Case{8, 1024, T::AutomaticLowLoad, 2},
                        Case{1, 4096, T::AutomaticLowLoad, 0}, Case{16, 8192, T::AutomaticLowLoad, 6},
                        Case{8, 4096, T::AutomaticHighLoad, 8}, Case{8, 1024, T::AutomaticHighLoad, 2},
                        Case{8, 512, T::AutomaticHighLoad, 0}, Case{8, 4096, T::Three, 3}}) {
    engine::SystemInfo::processorCount = c.cpus;
    engine::SystemInfo::systemMemorySize = c.mem;
    EXPECT_EQ(GameUtility::CalculateThreadCount(c.count), c.expected) << c.cpus << " " << c.mem;
  }
  // The last row left 8 processors in place, so only the unknown memory size holds the count down
  // here.
  engine::SystemInfo::systemMemorySize = 0;
  engine::LogCapture log;
  EXPECT_EQ(GameUtility::CalculateThreadCount(T::AutomaticLowLoad), 2) << "taken as 1 GiB, so at most 2";
  EXPECT_TRUE(log.Contains("assuming 1 GiB"));
  // Put back by hand, as the fixture does not save these two. The checks above are EXPECTs, which
  // carry on after a failure, so this is still reached.
  engine::SystemInfo::processorCount = cpus;
  engine::SystemInfo::systemMemorySize = mem;
}

}  // namespace
