/*
 * Checks how the start-up settings follow from a device's memory, its native screen and what the
 * player saved. All of these must be in place before Init, which reads them and sets the quality
 * tiers, the engine's quality values and the resolution. The settings are static, so they are
 * reset before each simulated device and after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/GameSettings.h"
#include "support/EngineFixture.h"

namespace {

using engine::Preferences;
using engine::QualitySettings;
using engine::Screen;
using Q = GameSettings::Quality;

// One simulated device: memory, native screen and what the player saved.
struct Device {
  const char* name;
  int memory;
  int w, h;
  // Empty means nothing was saved, which differs from a saved 0. A 480 x 720 screen keeps its size
  // with no HD entry, but is set to 750 x 1125 when HD was saved as off.
  std::optional<int> savedRender, savedParticle, savedHD;
  // From here on the fields are the expected results.
  Q device, render, particle;
  int qualityLevel, bones;
  int resW, resH;
};

class GameSettingsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Preferences::UseFolder("");
    memory = engine::SystemInfo::systemMemorySize;
  }
  void TearDown() override {
    Preferences::UseFolder("");
    engine::SystemInfo::systemMemorySize = memory;
    Screen::width = 750;
    Screen::height = 1334;
    GameSettings::ResetForTests();
    EngineTest::TearDown();
  }
  int memory = 0;
};

TEST_F(GameSettingsTest, SimulatedDevices) {
  // Memory up to 1024 gives the low tier, up to 2048 the medium one and above that the high one.
  // Saved tiers count the other way round, with 0 as the highest, so 7 is clamped to low and -1 to
  // high. Without a saved particle tier the render tier is used, not the device's. Outside HD mode
  // the width becomes 750 and the height follows, cut to a whole number: 1920 * 750 / 1080 is
  // 1333. A screen reported as 1920 x 1080 is turned upright first.
  const Device devices[] = {
      {"1 GiB phone 720p", 1024, 720, 1280, {}, {}, {}, Q::eLow, Q::eLow, Q::eLow, 0, 1, 750, 1333},
      {"1 GiB + 1 MiB", 1025, 720, 1280, {}, {}, {}, Q::eMedium, Q::eMedium, Q::eMedium, 5, 2, 750, 1333},
      {"2 GiB 1080p", 2048, 1080, 1920, {}, {}, {}, Q::eMedium, Q::eMedium, Q::eMedium, 5, 2, 750, 1333},
      {"2 GiB + 1 MiB", 2049, 1080, 1920, {}, {}, {}, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 750, 1333},
      {"tall 1440p", 4096, 1440, 3120, {}, {}, {}, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 750, 1625},
      {"small screen", 4096, 480, 720, {}, {}, {}, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 480, 720},
      {"landscape report", 4096, 1920, 1080, {}, {}, {}, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 750, 1333},
      {"saved tiers clamp", 4096, 1080, 1920, 7, -1, {}, Q::eHigh, Q::eLow, Q::eHigh, 0, 1, 750, 1333},
      {"particle follows render", 4096, 1080, 1920, 1, {}, {}, Q::eHigh, Q::eMedium, Q::eMedium, 5, 2, 750, 1333},
      {"saved HD on", 4096, 1080, 1920, {}, {}, 1, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 1080, 1920},
      {"saved HD off", 4096, 480, 720, {}, {}, 0, Q::eHigh, Q::eHigh, Q::eHigh, 5, 2, 750, 1125},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    Preferences::UseFolder("");
    // The native size is measured only once, so without the reset a row would work with the screen
    // of the one before.
    GameSettings::ResetForTests();
    if (d.savedRender) Preferences::SetInt(GameSettings::str_renderQuality, *d.savedRender);
    if (d.savedParticle) Preferences::SetInt(GameSettings::str_particleQuality, *d.savedParticle);
    if (d.savedHD) Preferences::SetInt(GameSettings::GameSettingEnableHDMode, *d.savedHD);
    engine::SystemInfo::systemMemorySize = d.memory;
    Screen::width = d.w;
    Screen::height = d.h;
    engine::LogCapture log;
    GameSettings::Init();
    EXPECT_EQ(GameSettings::DeviceLevel, d.device);
    EXPECT_EQ(GameSettings::RenderQuality, d.render);
    EXPECT_EQ(GameSettings::ParticleQuality, d.particle);
    EXPECT_EQ(QualitySettings::qualityLevel, d.qualityLevel);
    EXPECT_EQ(QualitySettings::blendWeights, d.bones);
    EXPECT_EQ(QualitySettings::vSyncCount, 0);
    EXPECT_EQ(Screen::width, d.resW);
    EXPECT_EQ(Screen::height, d.resH);
    // The screen is set, and one line logged, only if the size really changes. The rows that keep
    // their size must log nothing at all.
    bool changed = d.resW != d.w || d.resH != d.h;
    EXPECT_EQ(log.Contains("分辨率:" + std::to_string(d.resW) + " x " + std::to_string(d.resH)), changed);
    EXPECT_EQ(log.entries().size(), changed ? 1u : 0u);
  }
}

TEST_F(GameSettingsTest, NativeSizeIsMeasuredOnceAndTargetSizeChangesNothing) {
  engine::SystemInfo::systemMemorySize = 4096;
  Screen::width = 1080;
  Screen::height = 1920;
  GameSettings::Init();
  // Init has already set the screen to 750 x 1333, yet these two still hold the size measured
  // before that.
  EXPECT_EQ(GameSettings::DefaultScreenWidth, 1080);
  EXPECT_EQ(GameSettings::DefaultScreenHeight, 1920);
  engine::LogCapture log;
  GameSettings::SetHDMode(false);
  EXPECT_TRUE(log.entries().empty()) << "the screen already has the target size";
  GameSettings::SetHDMode(true);
  // HD mode goes back to the kept native size, not to the current width of 750.
  EXPECT_EQ(Screen::width, 1080);
  EXPECT_TRUE(log.Contains("分辨率:1080 x 1920"));
}

}  // namespace
