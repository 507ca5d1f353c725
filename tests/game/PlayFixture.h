#pragma once
// The play screen opened through the form manager, with the form manager and the timers ticked
// every frame as the start component does, over the game's resources plus a scratch folder where a
// test can put level files of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "framework/CTimerManager.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/LoadJson.h"
#include "game/PEmptyItemCtrl.h"
#include "game/PlatformCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/GameFixture.h"
#include "support/ScratchDir.h"
#include "uiframework/CUIManager.h"

namespace playtest {

class PlayTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root_ = testsupport::ScratchDir("tm_play_");
    std::filesystem::create_directories(root_ / "Data");
    engine::ResourceStore::Get().SetExtraRoot(root_.string());
    engine::ResourceStore::Get().Rebuild();
    LoadJson::Instance().Rescan();
    auto& data = PlayerDataManger::Instance();
    data.isDebug = true;
    data.SpwanAllItem.clear();
    data.ButterFlyTargPos.reset();
    data.ItemNotCanOnclicke = false;
    data.HadFile = false;
    PlatformCtrl& tray = PlatformCtrl::Instance();
    tray.isAutoFilling = false;
    tray.goldDestNumber = 0;
    PlayManage::Instance().playCtrl.reset();
    PlayManage::Instance().shuffleSeed = [] { return 12345u; };
    // A new player's help would cover the board 700 ms after it shows; the help's own tests clear this.
    engine::Preferences::SetInt("yinDao1", 1);
    CTimerManager::CreateInstance();
    CUIManager::CreateInstance();
    auto& e = engine::Engine::Get();
    hooks_.push_back(e.AddHook(engine::FramePhase::Update, [] {
      if (auto* ui = CUIManager::Instance()) ui->Update();
      if (auto* t = CTimerManager::Instance()) t->Update();
    }));
    hooks_.push_back(e.AddHook(engine::FramePhase::LateUpdate, [] {
      if (auto* ui = CUIManager::Instance()) ui->LateUpdate();
    }));
  }
  void TearDown() override {
    for (int h : hooks_) engine::Engine::Get().RemoveHook(h);
    engine::Tweens::KillAll();
    engine::Engine::Get().Reset();
    CUIManager::DestroyInstance();
    CTimerManager::DestroyInstance();
    AudioManager::DestroyInstance();
    PlayManage::Instance().shuffleSeed = [] { return rules::LocalTimeMillisecond(); };
    engine::ResourceStore::Get().SetExtraRoot("");
    engine::ResourceStore::Get().Rebuild();
    LoadJson::Instance().Rescan();
    PlayerDataManger::Instance().isDebug = false;
    std::filesystem::remove_all(root_);
    GameTest::TearDown();
  }

  // A level file of the scratch folder, layers bottom first, each a list of [x, y].
  void WriteLevel(int level, const std::vector<std::vector<std::pair<int, int>>>& layers,
                  const std::vector<std::pair<int, int>>& layerRoots = {}) {
    std::string s = "{\"RootP\":[0,0,0],\"levelPos\":[";
    for (size_t k = 0; k < layers.size(); ++k) {
      auto at = k < layerRoots.size() ? layerRoots[k] : std::pair<int, int>{0, 0};
      s += (k ? "," : "") + std::string("{\"RootItemP\":[") + std::to_string(at.first) + "," +
           std::to_string(at.second) + ",0],\"ItemsP\":[";
      for (size_t i = 0; i < layers[k].size(); ++i)
        s += (i ? "," : "") + ("[" + std::to_string(layers[k][i].first) + "," + std::to_string(layers[k][i].second) + "]");
      s += "]}";
    }
    s += "]}";
    std::ofstream(root_ / "Data" / std::to_string(level)) << s;
    engine::ResourceStore::Get().Rebuild();
    LoadJson::Instance().Rescan();
  }

  // Opens the play screen on a level and lets the layers fly in.
  PlayCtrl* OpenPlay(int level, bool settle = true) {
    PlayerDataManger::Instance().set_GameLevel(level);
    CUIManager::Instance()->OpenForm(UIFormName::Canvas_Play, false, true, false);
    PlayCtrl* play = CUIManager::Instance()->GetForm<PlayCtrl>(UIFormName::Canvas_Play);
    if (settle) Frames(75);
    return play;
  }

  engine::GameObject* LayerRoot() { return PlayManage::Instance().LayerRoot.get(); }
  engine::Transform* TrayRoot() { return PlayManage::Instance().PlatformRoot->transform(); }

  // The board tiles still on the board, bottom layer first.
  std::vector<ItemCtrl*> BoardTiles() {
    std::vector<ItemCtrl*> out;
    for (engine::Transform* layer : LayerRoot()->transform()->children())
      for (engine::Transform* holder : layer->children())
        if (holder->childCount() > 0)
          if (auto* tile = holder->GetChild(0)->gameObject()->GetComponent<ItemCtrl>()) out.push_back(tile);
    return out;
  }

  // Taps the centre of a tile's picture through the pointer events.
  void TapTile(ItemCtrl* tile) {
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(tile->ItemImage->gameObject(), p));
    engine::InputInjector::Tap(p);
    Frames(1);
  }

  std::vector<int> TrayKinds() {
    std::vector<int> out;
    for (engine::Transform* slot : TrayRoot()->children())
      if (!slot->gameObject()->destroyPending()) out.push_back(slot->gameObject()->GetComponent<PEmptyItemCtrl>()->itemID);
    return out;
  }

  // One layer of n tiles in rows of five, none touching another.
  static std::vector<std::pair<int, int>> Row(int n) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i) out.push_back({-220 + 110 * (i % 5), 200 - 130 * (i / 5)});
    return out;
  }
  // The tiles of a one-layer board, in build order, given the kinds they should show.
  std::vector<ItemCtrl*> Dealt(const std::vector<int>& kinds) {
    std::vector<ItemCtrl*> tiles = BoardTiles();
    for (size_t i = 0; i < tiles.size() && i < kinds.size(); ++i) tiles[i]->RearrangeRes(kinds[i]);
    return tiles;
  }
  // Runs frames until the tray has no slot left (or the limit).
  void UntilTrayEmpty(int limit = 120) {
    for (int i = 0; i < limit && !TrayKinds().empty(); ++i) Frames(1);
  }

  std::filesystem::path root_;
  std::vector<int> hooks_;
};

}  // namespace playtest
