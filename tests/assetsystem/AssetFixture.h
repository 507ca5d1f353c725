#pragma once
// A clean engine with the asset manager in the scene and a scratch resource folder searched before
// the game's own resources, so a test can add templates and pictures of its own.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "assetsystem/ABSystem.h"
#include "assetsystem/LoadSpriteHelper.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/XlsxData.h"
#include "engine/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace assettest {

// Stands in for the phone-prize data of the rewards, which keeps the player's language, country
// and table reader for the text service in the program.
struct PlayerLocale {
  static inline std::string language = "English";
  static inline std::optional<std::string> country;
  static XlsxData& Tables() {
    static XlsxData tables;
    return tables;
  }
  static void Install() {
    ResManager::playerLanguage = []() -> std::string& { return language; };
    ResManager::playerCountry = []() -> const std::optional<std::string>& { return country; };
    ResManager::tables = [] { return &Tables(); };
  }
};

class AssetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = testsupport::ScratchDir("tm_assets_");
    std::filesystem::create_directories(root_);
    engine::ResourceStore::Get().SetExtraRoot(root_.string());
    ABSystem::ui.bundle->removeAssetKeys.clear();
    LoadSpriteHelper::spriteDates().clear();
    ResManager::toastUICtr.reset();
    ResManager::myExchangeRate.reset();
    PlayerLocale::Install();
    PlayerLocale::language = "English";
    PlayerLocale::country.reset();
    if (withManager_) {
      manager_ = engine::Handle<ABSystem>(engine::GameObject::Create("GameFramework")->AddComponent<ABSystem>());
      Frames(1);
    }
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::ResourceStore::Get().SetExtraRoot("");
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& content) {
    auto p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    engine::ResourceStore::Get().Rebuild();
  }
  // A w x h picture of one colour.
  void WritePng(const std::string& relative, int w, int h, uint32_t rgba = 0xff8040ff) {
    auto p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    IMG_SavePNG(s, p.string().c_str());
    SDL_FreeSurface(s);
    engine::ResourceStore::Get().Rebuild();
  }

  bool withManager_ = true;
  engine::Handle<ABSystem> manager_;
  std::filesystem::path root_;
};

}  // namespace assettest
