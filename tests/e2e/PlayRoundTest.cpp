// A seeded level played in-process from the start scene, with every tap a pointer event on a tile
// the player can see: the tray fills, a triple clears and gives 5 s, an emptied board is won and
// a tray filled without a triple is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <map>

#include "e2e/E2eSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/StartScene.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/PlatformCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "host/DesktopHost.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

using engine::Handle;

class PlayRoundTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = e2e::FreshDir("play-round");
    engine::Application::persistentDataPath = dir_.string();
    engine::Application::dataPath = TM_SOURCE_DIR "/resources";
    engine::Application::streamingAssetsPath = TM_SOURCE_DIR "/resources";
    engine::Audio::UseSilent();
    engine::Random::InitState(7);
    PlayManage::Instance().shuffleSeed = [] { return 4242u; };
    host::InstallDesktopHost(dir_.string(), true);
    // This round plays as a player who has already seen the how-to-play pages, which a new
    // player's first board opens over the tiles.
    engine::Preferences::SetInt("yinDao1", 1);
    RegisterStartScene();
    ASSERT_TRUE(engine::Engine::Get().LoadScene("Start"));
  }
  void TearDown() override {
    engine::UiRenderer::Get().SetTarget(nullptr);
    engine::Engine::Get().Quit();
    AudioManager::DestroyInstance();
    host::SimulatedHost::Get().Uninstall();
    engine::Preferences::Close();
    EngineTest::TearDown();
  }

  PlayCtrl* Play() const {
    CUIManager* ui = CUIManager::Instance();
    return ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  }
  // Tiles still on the board that show no cover mark, by kind.
  std::map<int, std::vector<ItemCtrl*>> Uncovered() const {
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
  int BoardCount() const {
    int n = 0;
    for (const auto& h : PlayerDataManger::Instance().SpwanAllItem)
      if (h.get() && !h->destroyPending() && !h->GetComponent<ItemCtrl>()->isPlatform) ++n;
    return n;
  }
  int TrayCount() const {
    int n = 0;
    for (const auto& [kind, count] : TrayKinds()) n += count;
    return n;
  }
  std::map<int, int> TrayKinds() const {
    std::map<int, int> out;
    for (const auto& s : PlatformCtrl::Instance().Slots())
      if (!s.clearing) ++out[s.itemID];
    return out;
  }
  // A finger on the centre of the tile's picture, as a player would tap it.
  void TapTile(ItemCtrl* tile) {
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(tile->ItemImage->gameObject(), p));
    engine::InputInjector::Tap(p);
    Frames(1);
  }
  // Whether a line names the text, in any letter case (the store logs lower-cased paths).
  bool Logged(const engine::LogCapture& log, std::string text) const {
    auto lower = [](std::string v) {
      for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return v;
    };
    text = lower(text);
    for (const auto& e : log.entries())
      if (lower(e.text).find(text) != std::string::npos) return true;
    return false;
  }
  void Screenshot(const std::string& name) {
    engine::HeadlessTarget target(engine::Screen::width, engine::Screen::height);
    engine::UiRenderer::Get().Install();
    engine::UiRenderer::Get().SetTarget(target.renderer());
    Frames(1);
    EXPECT_TRUE(target.SavePng((e2e::OutDir() / name).string()));
    engine::UiRenderer::Get().SetTarget(nullptr);
  }
  // Leaves play and starts the given level the way the game's own screens do.
  void StartLevel(int level) {
    CUIManager* ui = CUIManager::Instance();
    ui->CloseForm(UIFormName::Canvas_SuccessUI);  // a won level's screen would cover the next board
    ui->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
    PlayerDataManger::Instance().set_GameLevel(level);
    ui->OpenForm(UIFormName::Canvas_Play, false, true, false);
    Frames(150);  // the layers fly in
  }

  std::filesystem::path dir_;
};

TEST_F(PlayRoundTest, ASeededLevelIsWonOnAnEmptyBoardAndAFullTrayIsLost) {
  engine::LogCapture log;
  Frames(170);
  EXPECT_EQ(Play(), nullptr) << "the loading bar runs for 3 s";
  Frames(150);
  PlayCtrl* play = Play();
  ASSERT_NE(play, nullptr) << "the very first start goes straight into play";
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 1);
  ASSERT_EQ(BoardCount(), 9);

  // Level 1: always take the kind the tray holds most of, so every third tap is a triple. Spin
  // tiles go first, and the lucky spin they open is dismissed.
  bool sawTriple = false;
  int firstKind = 0;
  for (int taps = 0; taps < 9 && BoardCount() > 0; ++taps) {
    auto board = Uncovered();
    ASSERT_FALSE(board.empty()) << "a tile is always in reach on level 1";
    auto tray = TrayKinds();
    auto rank = [&](int kind) { return tray[kind] * 2 + (kind == rules::kKindSpin ? 1 : 0); };
    auto best = std::max_element(board.begin(), board.end(),
                                 [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    const int trayBefore = TrayCount();
    const bool completes = tray[best->first] == 2;
    const int timeBefore = play->Timer.RecoveryTime;
    if (taps == 0) firstKind = best->first;
    TapTile(best->second.front());
    if (!completes) {
      EXPECT_EQ(TrayCount(), trayBefore + 1) << "the tapped tile takes a tray place";
    }
    Frames(45);  // flight and clearing
    if (CUIManager::Instance()->GetForm(UIFormName::Canvas_LuckySpin)) {
      Frames(60);  // the spin triple opened the lucky spin; "no thanks" shows after 1 s
      ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_LuckySpin/Bg/Nothanks"));
      Frames(2);
    }
    if (completes && !sawTriple) {
      sawTriple = true;
      EXPECT_EQ(play->Timer.RecoveryTime, timeBefore + 5) << "a cleared triple gives the level 5 s";
      EXPECT_EQ(TrayKinds()[best->first], 0) << "the triple has left the tray";
      Screenshot("play-after-triple.png");
    }
    if (taps == 1) Screenshot("play-tray.png");
  }
  EXPECT_TRUE(sawTriple);
  EXPECT_NE(firstKind, 0);
  EXPECT_EQ(BoardCount(), 0);
  Frames(60);  // the win test waits 600 ms on the first levels
  EXPECT_TRUE(PlayManage::Instance().SuccessChack());
  const bool winScreen = CUIManager::Instance()->GetForm(UIFormName::Canvas_SuccessUI) != nullptr;
  EXPECT_TRUE(winScreen || Logged(log, UIFormName::Canvas_SuccessUI)) << "the empty board is decided as won";
  EXPECT_FALSE(PlayerDataManger::Instance().HadFile);

  // Level 5, seeded: never take a kind the tray already holds twice, so the seventh tile fills it.
  log.Clear();
  StartLevel(5);
  ASSERT_NE(Play(), nullptr);
  ASSERT_EQ(BoardCount(), 36);
  for (int taps = 0; taps < 7; ++taps) {
    auto board = Uncovered();
    auto tray = TrayKinds();
    ItemCtrl* pick = nullptr;
    for (auto& [kind, tiles] : board)
      if (tray[kind] < 2 && !tiles.empty() && (!pick || tray[kind] < tray[pick->ID])) pick = tiles.front();
    ASSERT_NE(pick, nullptr) << "the seeded board offers a tile that makes no triple at tap " << taps;
    TapTile(pick);
    Frames(30);
  }
  Frames(60);
  EXPECT_EQ(PlatformCtrl::Instance().Slots().size(), 7u);
  EXPECT_TRUE(PlayerDataManger::Instance().HadFile) << "seven places without a triple lose the level";
  const bool loseScreen = CUIManager::Instance()->GetForm(UIFormName::Canvas_FailUI) != nullptr;
  EXPECT_TRUE(loseScreen || Logged(log, UIFormName::Canvas_FailUI));
  Screenshot("play-full-tray.png");
}

}  // namespace
