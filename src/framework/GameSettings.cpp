/*
 * Turns memory size and saved choices into quality tiers, engine settings and a render resolution.
 * Init works downwards: the device tier is the default for the render tier, which is the default
 * for the particle tier. RefreshResolution then settles the HD flag and SetHDMode applies it to
 * the screen. Setters change only the static fields, and Save writes them to the preferences.
 */
#include "framework/GameSettings.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"

using engine::Preferences;
using engine::QualitySettings;
using engine::Screen;

void GameSettings::Init() {
  int memory = engine::SystemInfo::systemMemorySize;
  DeviceLevel = Quality::eHigh;
  // The bounds belong to the lower tier: 1024 gives low, 1025 to 2048 medium, and 2049 or more
  // high.
  if (memory <= 1024) DeviceLevel = Quality::eLow;
  else if (memory <= 2048) DeviceLevel = Quality::eMedium;

  // Stored numbers pass through Clamp, so a value outside 0 to 2 cannot become an undefined tier.
  RenderQuality = Preferences::HasKey(str_renderQuality) ? Clamp(Preferences::GetInt(str_renderQuality)) : DeviceLevel;
  ParticleQuality =
      Preferences::HasKey(str_particleQuality) ? Clamp(Preferences::GetInt(str_particleQuality)) : RenderQuality;

  // Only the low tier differs here; medium and high get the same engine level and blend weights.
  if (RenderQuality == Quality::eLow) {
    QualitySettings::blendWeights = 1;
    QualitySettings::SetQualityLevel(0, true);
  } else {
    QualitySettings::blendWeights = 2;
    QualitySettings::SetQualityLevel(5, true);
  }
  QualitySettings::vSyncCount = 0;
  RefreshResolution();
}

void GameSettings::RefreshResolution() {
  InitResolution();
  if (Preferences::HasKey(GameSettingEnableHDMode)) set_EnableHDMode(Preferences::GetInt(GameSettingEnableHDMode) > 0);
  else set_EnableHDMode(!SupportHDMode());
  SetHDMode(EnableHDMode());
}

void GameSettings::InitResolution() {
  // Measured once and then kept, because SetHDMode changes the resolution and a later reading
  // could take the reduced size for the device's own. The smaller side counts as the width,
  // whichever way the device is held.
  if (DefaultScreenWidth == 0 || DefaultScreenHeight == 0) {
    DefaultScreenWidth = std::min(Screen::width, Screen::height);
    DefaultScreenHeight = std::max(Screen::width, Screen::height);
  }
}

void GameSettings::SetHDMode(bool enable) {
  InitResolution();
  int w = DefaultScreenWidth;
  int h = DefaultScreenHeight;
  if (!enable && DefaultScreenWidth > 0) {
    w = maxScreenWidth;
    // Multiplying before dividing keeps the ratio in whole numbers: 1080 x 2340 becomes 2340 * 750
    // / 1080 = 1625 high, where dividing first would give 1500. The check on the width above
    // prevents a division by zero.
    h = DefaultScreenHeight * maxScreenWidth / DefaultScreenWidth;
  }
  if (w == Screen::width && h == Screen::height) return;
  Screen::SetResolution(w, h, true);
  LOG::Error("分辨率:" + std::to_string(w) + " x " + std::to_string(h), true);
}

bool GameSettings::SupportHDMode() {
  return DefaultScreenHeight >= maxScreenWidth || DefaultScreenWidth >= maxScreenHeight;
}

void GameSettings::Save() {
  Preferences::SetInt(str_renderQuality, static_cast<int>(RenderQuality));
  Preferences::SetInt(str_particleQuality, static_cast<int>(ParticleQuality));
  // Must run before the new flag is stored, as it compares with the old one to see whether the
  // screen has to change. A missing entry counts as off.
  if (EnableHDMode() != (Preferences::GetInt(GameSettingEnableHDMode, 0) == 1)) SetHDMode(EnableHDMode());
  Preferences::SetInt(GameSettingEnableHDMode, EnableHDMode() ? 1 : 0);
  Preferences::Store().Save();
}

bool GameSettings::supportOutline() {
  int larger = std::max(Screen::width, Screen::height);
  int smaller = std::min(Screen::width, Screen::height);
  // Uses the device tier, so lowering or raising the render tier does not change the answer. 1136
  // x 640 is large enough, 800 x 480 is not.
  return larger >= 960 && smaller >= 540 && DeviceLevel != Quality::eLow;
}

void GameSettings::ResetForTests() {
  RenderQuality = ParticleQuality = Quality::eHigh;
  DeviceLevel = Quality::eLow;
  MaxShadowQuality = Quality::eHigh;
  // Zero makes InitResolution measure the screen again.
  DefaultScreenWidth = DefaultScreenHeight = 0;
  _EnableHDMode = false;
}
