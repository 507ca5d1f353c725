// The UI load front end and the resource facade: sound clips by name, the manifest's name, the
// preload list without archives, and atlas sprites loaded on first use.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assetsystem/ResourceManager.h"
#include "engine/Debug.h"
#include "framework/GameDataMgr.h"

using assettest::AssetTest;

namespace {

// Drives the shared ABSystem::ui front end and the ResourceManager singleton against small files
// written under root_. Failures are read from the captured log, so the exact message texts and
// their counts are part of what is checked. The front end is one static object, so a test that
// changes its preload state has to put it back.
class FrontEndTest : public AssetTest {};

TEST_F(FrontEndTest, SoundsComeFromTheMusicFolderAndAMissingOneIsSilent) {
  engine::LogCapture log;
  // The missing clip is asked for first, so the empty log below belongs to that lookup alone.
  EXPECT_FALSE(ResourceManager::Instance().GetAudioTones("no_such_sound"));
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_TRUE(ResourceManager::Instance().GetAudioTones("btn_click"));
  EXPECT_TRUE(ResourceManager::Instance().GetAudioTones("tileSwitch"));
}

TEST_F(FrontEndTest, TheManifestNameFollowsTheResourceSource) {
  GameDataMgr::CreateInstance();
  GameDataMgr::Instance()->ResourceType = 0;
  EXPECT_EQ(AbUISystem::BundleConfigName(), "e0868074");
  GameDataMgr::Instance()->ResourceType = 4;
  std::string name = AbUISystem::BundleConfigName();
  EXPECT_EQ(name.rfind("e0868074?", 0), 0u);
  // The name has 8 characters and the question mark is the ninth, so substr(9) leaves just the
  // timestamp.
  EXPECT_EQ(name.substr(9), std::to_string(GameDataMgr::GetLocalUtcTimestamp()));
  // Starts as true, so reading false proves the callback ran, and ran before LoadBundleConfig
  // returned, as no frame passes in between.
  bool result = true;
  ABSystem::ui.LoadBundleConfig([&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  GameDataMgr::DestroyInstance();
}

TEST_F(FrontEndTest, ThePreloadListsNothingWithoutArchivesAndIsNeverCompleteByItself) {
  engine::LogCapture log;
  AbUISystem& ui = ABSystem::ui;
  ui.PreLoad();
  EXPECT_TRUE(ui.m_preLoadData.empty());
  EXPECT_FALSE(ui.confiDataBundle);
  EXPECT_EQ(log.Count("开始添加预加载资源"), 1u);
  EXPECT_EQ(log.Count("预加载失败:type=ePrefab,assets/gamecore/bundle/debug/ui/canvas_debug.prefab"), 1u);
  EXPECT_EQ(log.Count("预加载失败:bundle=assets/bundle/Role.ab"), 1u);
  EXPECT_EQ(log.Count("预加载图集失败:LoadSprite"), 1u);
  EXPECT_EQ(log.Count("预加载图集失败:datu"), 1u);
  EXPECT_EQ(log.Count("预加载资源添加完成"), 1u);
  // An empty list counts as no progress, not as finished.
  EXPECT_EQ(ui.GetPreLoadProgress(), 0.f);
  EXPECT_EQ(log.Count("资源数为0"), 1u);
  EXPECT_FALSE(ui.IsPreLoadDone());

  // With ordinary names in the list, done tasks still leave it incomplete until the banner's list came.
  Write("Bits/a.txt", "a");
  ui.PreLoadAsset(eText, "Bits/a", nullptr);
  // Waits at most 12 frames; the task must be done by then or the IsPreLoadDone check after
  // mCollectLoaded is set would fail.
  for (int i = 0; i < 12 && !ui.m_preLoadData[0]->IsDone(true); ++i) Frames(1);
  EXPECT_FALSE(ui.IsPreLoadDone());
  ui.mCollectLoaded = true;
  EXPECT_TRUE(ui.IsPreLoadDone());
  EXPECT_EQ(ui.GetPreLoadProgress(), 1.f);
  ui.m_preLoadData.clear();
  ui.mCollectLoaded = false;
}

TEST_F(FrontEndTest, AnAtlasIsLoadedFromUIAtlasOnFirstUseAndThenCached) {
  WritePng("UI/Atlas/parts/knob.png", 4, 4);
  Write("UI/Atlas/Parts.json", R"({"name": "Parts", "components": [{"type": "AbAtlas", "spriteSheet": ["UI/Atlas/parts/knob"]}]})");
  AbUISystem& ui = ABSystem::ui;
  engine::LogCapture log;
  EXPECT_FALSE(ui.GetAtlasSprite("noslash"));
  // The two-argument form only looks among loaded atlases and logs the miss; the "atlas/sprite"
  // form is the one that loads.
  EXPECT_FALSE(ui.GetAtlasSprite("Parts", "knob"));
  EXPECT_EQ(log.Count("图集未加载:Parts"), 1u);
  auto knob = ui.GetAtlasSprite("Parts/knob");
  ASSERT_TRUE(knob);
  EXPECT_EQ(knob->name, "knob");
  EXPECT_TRUE(ui.HasAtlas("Parts"));
  // With the source gone from disk and from the rebuilt store, a second load could not succeed, so
  // getting the same pointer proves the cache.
  std::filesystem::remove(root_ / "UI/Atlas/Parts.json");
  engine::ResourceStore::Get().Rebuild();
  EXPECT_EQ(ui.GetAtlasSprite("Parts/knob"), knob);  // cached: nothing is loaded again
  EXPECT_EQ(ui.GetAtlasSprite("Parts", "knob"), knob);
  EXPECT_FALSE(ui.GetAtlasSprite("Parts/none"));

  Write("UI/Atlas/Plain.json", R"({"name": "Plain"})");
  EXPECT_FALSE(ui.GetAtlasSprite("Plain/x"));
  EXPECT_EQ(log.Count("加载图集失败:Plain"), 1u);
}

}  // namespace
