/*
 * Keeps the settings as static fields that any code can read without an instance. Init in the
 * source file fills them, and until then the initial values below apply. The setters change memory
 * only: Save is needed to keep a choice, and the screen follows the HD flag only through
 * SetHDMode, which Save and RefreshResolution call.
 */
#pragma once
// Decided once at start-up: the device tier from its memory, the render and particle tiers (saved
// choices win), engine quality, skinning, vertical sync and the render resolution. Large screens
// render 750 pixels wide, which is all the 750 x 1334 layout needs.
#include <string>

#include "framework/enGameRenderQuality.h"

class GameSettings {
 public:
  using Quality = Framework::enGameRenderQuality;

  static constexpr int c_renderFPS = 60;
  static constexpr int c_NormalFPS = 60;
  static constexpr int c_HighPerfomanceFPS = 60;
  // These texts are the keys of choices already saved on devices; a changed text makes the old
  // choice unfindable and the default returns.
  static inline const std::string str_renderQuality = "gameSettings_RenderQuality";
  static inline const std::string str_particleQuality = "gameSettings_ParticleQuality";
  static inline const std::string GameSettingEnableHDMode = "GameSettingEnableHDMode_New2";
  static constexpr int maxScreenWidth = 750;
  static constexpr int maxScreenHeight = 1334;

  static inline Quality RenderQuality = Quality::eHigh;
  static inline Quality ParticleQuality = Quality::eHigh;
  // Starts low, so AllowRadialBlur and supportOutline answer no until Init has looked at the
  // memory.
  static inline Quality DeviceLevel = Quality::eLow;
  static inline Quality MaxShadowQuality = Quality::eHigh;
  // Zero means not measured yet; InitResolution fills both sides together.
  static inline int DefaultScreenWidth = 0;
  static inline int DefaultScreenHeight = 0;

  static void Init();
  static void RefreshResolution();
  static void InitResolution();
  static void SetHDMode(bool enable);
  static bool SupportHDMode();
  static bool ShouldReduceResolution() { return SupportHDMode(); }
  static void Save();
  static bool supportOutline();

  static bool EnableHDMode() { return _EnableHDMode; }
  // Changes the flag alone. A following Save notices the difference from the stored value and
  // applies the resolution.
  static void set_EnableHDMode(bool v) {
    if (_EnableHDMode != v) _EnableHDMode = v;
  }
  static bool IsHighQuality() { return RenderQuality == Quality::eHigh; }
  static int ModelLOD() { return static_cast<int>(RenderQuality); }
  // Out-of-range input is pulled to the nearest end, so 7 becomes 2 and -1 becomes 0. The engine
  // quality level chosen in Init stays as it was.
  static void set_ModelLOD(int v) { RenderQuality = Clamp(v); }
  static int ParticleLOD() { return static_cast<int>(ParticleQuality); }
  static void set_ParticleLOD(int v) { ParticleQuality = Clamp(v); }
  static Quality ShadowQuality() {
    // Gives whichever of the two tiers has the larger number. With MaxShadowQuality at 1, a render
    // tier of 0 yields 1 and a render tier of 2 yields 2.
    return static_cast<int>(MaxShadowQuality) > static_cast<int>(RenderQuality) ? MaxShadowQuality : RenderQuality;
  }
  static void set_ShadowQuality(Quality q) { MaxShadowQuality = q; }
  static bool AllowRadialBlur() { return DeviceLevel != Quality::eLow; }
  static bool DynamicParticleLOD() { return m_dynamicParticleLOD; }

  // Tests measure a new simulated screen.
  static void ResetForTests();

 private:
  // Every integer that becomes a tier passes through here, whether saved or set by a caller, which
  // keeps the cast within 0 to 2.
  static Quality Clamp(int v) { return static_cast<Quality>(v < 0 ? 0 : (v > 2 ? 2 : v)); }
  static inline bool m_dynamicParticleLOD = true;
  static inline bool _EnableHDMode = false;
};
