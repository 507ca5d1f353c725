#pragma once
// Helpers for whole-game runs played in this process from the start scene: what a player sees on
// the board, and a screenshot of the frame.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "e2e/E2eSupport.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/StartScene.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/PlayerPrefsMgr.h"
#include "host/DesktopHost.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"

namespace e2e {

// Tiles still on the board that show no cover mark, by kind.
inline std::map<int, std::vector<ItemCtrl*>> UncoveredTiles() {
  std::map<int, std::vector<ItemCtrl*>> out;
  for (const auto& h : PlayerDataManger::Instance().SpwanAllItem) {
    engine::GameObject* go = h.get();
    if (!go || go->destroyPending()) continue;
    ItemCtrl* tile = go->GetComponent<ItemCtrl>();
    if (!tile || tile->isPlatform || !tile->ItemImage) continue;
    if (tile->ItemImageMask && tile->ItemImageMask->activeInHierarchy()) continue;
    out[tile->ID].push_back(tile);
  }
  return out;
}

// Draws the next frame (run by `frame`) into a PNG in the output folder and compares it with its
// reference (ReferenceName): nothing when it looks as the reference, else what differs.
template <class RunFrame>
std::optional<std::string> ScreenshotDiffers(const std::string& name, RunFrame frame) {
  engine::HeadlessTarget target(engine::Screen::width, engine::Screen::height);
  engine::UiRenderer::Get().Install();
  engine::UiRenderer::Get().SetTarget(target.renderer());
  frame();
  const fs::path file = OutDir() / name;
  std::optional<std::string> differs = "cannot write " + file.string();
  if (target.SavePng(file.string())) differs = testsupport::CompareWithReference(target.surface(), ReferenceName(file));
  engine::UiRenderer::Get().SetTarget(nullptr);
  return differs;
}

// The start scene loaded with a fresh data folder, seeded randomness and boards, and the desktop
// host, as a player who has already seen the how-to-play pages (a new player's first board opens
// them over the tiles).
class StartSceneTest : public testsupport::EngineTest {
 protected:
  // `prepare` may put files into the data folder before the host reads it. The folder is the
  // test's own (ForThisTest), so the tests of one fixture can run side by side.
  void StartGame(const std::string& folder, const std::function<void(const fs::path&)>& prepare = {}) {
    dir_ = FreshDir(ForThisTest(folder));
    if (prepare) prepare(dir_);
    engine::Application::persistentDataPath = dir_.string();
    engine::Application::dataPath = TM_SOURCE_DIR "/resources";
    engine::Application::streamingAssetsPath = TM_SOURCE_DIR "/resources";
    engine::Audio::UseSilent();
    engine::Random::InitState(7);
    PlayManage::Instance().shuffleSeed = [] { return 4242u; };
    PlayerPrefsMgr::DestroyInstance();
    PlayerDataManger::Instance().userRewardConfigDTO = nullptr;
    PlayerDataManger::Instance().RewardMap.clear();
    host::InstallDesktopHost(dir_.string(), true);
    engine::Preferences::SetInt("yinDao1", 1);
    RegisterStartScene();
    ASSERT_TRUE(engine::Engine::Get().LoadScene("Start"));
  }
  void TearDown() override {
    engine::UiRenderer::Get().SetTarget(nullptr);
    engine::Engine::Get().Quit();
    AudioManager::DestroyInstance();
    host::SimulatedHost::Get().Uninstall();
    PlayerPrefsMgr::DestroyInstance();
    engine::Preferences::Close();
    EngineTest::TearDown();
  }

  fs::path dir_;
};

}  // namespace e2e
