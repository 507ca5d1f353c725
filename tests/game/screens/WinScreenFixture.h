#pragma once
// The play screen with the win screen and reward box on top, for the tests of those two screens.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestPictures.h"
#include "engine/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/KeyName.h"
#include "game/PlayFixture.h"
#include "game/screens/BoxUICtrl.h"
#include "game/screens/DescriptionUICtrl.h"
#include "game/screens/SuccessUICtrle.h"
#include "host/SimulatedHost.h"

namespace wintest {

class WinScreenTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Neither guide may cover the board while these screens are tested.
    engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 1);
    engine::Preferences::SetInt("FirstGuide", 1);
    PlayerDataManger::Instance().IsBuyUser = false;
    PlayerDataManger::useSuperSdk = true;
    NoRewardConfig();
    host::SimulatedHost::Get().analytics().ClearRecorded();
    host::SimulatedHost::Get().ads().Reset();
  }
  void TearDown() override {
    NoRewardConfig();
    PlayerDataManger::Instance().IsBuyUser = true;
    PlayerDataManger::Instance().LevelGetGolde = 0;
    PlayerDataManger::Instance().LevelStar = 0;
    PlayTest::TearDown();
  }
  static void NoRewardConfig() {
    PlayerDataManger::Instance().userRewardConfigDTO = nullptr;
    PlayerDataManger::Instance().RewardMap.clear();
  }
  CUIManager* UI() { return CUIManager::Instance(); }
  bool IsOpen(const char* path) {
    CUIForm* f = UI()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  // Plays `level`, then wins it with `stars` on the clock and `gold` won in it, as the tray's win
  // test would.
  SuccessUICtrle* WinLevel(int level, int stars = 0, int gold = 0) {
    EXPECT_NE(OpenPlay(level), nullptr);
    PlayerDataManger::Instance().LevelStar = stars;
    PlayerDataManger::Instance().LevelGetGolde = gold;
    host::SimulatedHost::Get().analytics().ClearRecorded();
    UI()->OpenForm(UIFormName::Canvas_SuccessUI, false, true, false);
    SuccessUICtrle* win = UI()->GetForm<SuccessUICtrle>(UIFormName::Canvas_SuccessUI);
    EXPECT_NE(win, nullptr);
    return win;
  }
  // Frames for a span of the timers' time: they count whole milliseconds, 16 per fixed 1/60 s frame.
  void FramesForMs(int ms) { Frames((ms * 60 + 999) / 1000); }  // whole 1/60 s frames, rounded up
  // Long enough for every star to show and land.
  void UntilStarsLanded() { FramesForMs(3300); }
  bool TapPath(const std::string& path) {
    const bool found = engine::InputInjector::TapObject(path);
    Frames(1);
    return found;
  }
  std::vector<std::string> AdEntrances() {
    std::vector<std::string> out;
    for (const auto& r : host::SimulatedHost::Get().ads().answered()) out.push_back(r.info.entrance);
    return out;
  }
  // The analytics events of one name, by their first remark.
  std::vector<std::string> Remarks(const std::string& event) {
    std::vector<std::string> out;
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event == event) out.push_back(e.remark1.value_or("<none>"));
    return out;
  }
  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : silent->played())
      if (p.clip.find(clip) != std::string::npos) ++n;
    return n;
  }
  // Draws the screen as it stands at the reference size and writes it beside the test program,
  // for a look.
  bool Shoot(const std::string& file) {
    engine::Screen::width = 750;
    engine::Screen::height = 1334;
    engine::HeadlessTarget target(750, 1334);
    if (!target.ok()) return false;
    engine::UiRenderer::Get().SetTarget(target.renderer());
    engine::UiRenderer::Get().Install();
    Frames(1);
    const auto differs = testsupport::SaveAndCompare(target.surface(), file);
    if (differs) ADD_FAILURE() << file << ": " << *differs;
    const bool saved = !differs;
    engine::UiRenderer::Get().SetTarget(nullptr);
    return saved;
  }
};

inline int ActiveCount(const std::vector<engine::Handle<engine::GameObject>>& list) {
  int n = 0;
  for (const auto& h : list)
    if (h && h->activeSelf()) ++n;
  return n;
}

}  // namespace wintest
