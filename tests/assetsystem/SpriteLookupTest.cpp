// Sprites by atlas and name: the atlas templates of "Phone/UI/", their name index, the atlas
// component's sheet, sprite records, and the engine atlases under "Atlas/".
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assetsystem/AbAtlas.h"
#include "assetsystem/AbAtlasMgr.h"
#include "engine/SpriteRenderer.h"
#include "assetsystem/LoadSpriteHelper.h"
#include "assetsystem/ResManager.h"
#include "engine/Debug.h"

using assettest::AssetTest;

namespace {

class SpriteLookupTest : public AssetTest {
 protected:
  // Each test calls this when it wants the atlas to exist, which lets another test begin without
  // it. The two images differ in size so that a test can tell which one it got, and a.png is
  // listed twice to give the name index a duplicate.
  void WriteAtlasTemplate() {
    WritePng("Phone/UI/atl_test/a.png", 8, 4);
    WritePng("Phone/UI/atl_test/b.png", 6, 6);
    Write("Phone/UI/atl_test.json", R"({"name": "atl_test", "components": [{"type": "SpriteData", "sprites": [
      "Phone/UI/atl_test/a.png", "Phone/UI/atl_test/b.png", "Phone/UI/atl_test/a.png"]}]})");
  }
};

// The atlas name "Test" leads to the template atl_test.json, and sprites are then found by full
// file name. Asking the helper for "a" therefore misses, while the text service finds "b" because
// it adds ".png" itself.
TEST_F(SpriteLookupTest, AnAtlasTemplateGivesItsSpritesByFileNameAndAMissGivesNone) {
  WriteAtlasTemplate();
  auto a = LoadSpriteHelper::LoadSprite("Test", "a.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "a.png");
  EXPECT_EQ(a->rect.width, 8);
  auto b = ResManager::LoadSprit("Test", "b");  // the text service appends the ending
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rect.height, 6);
  EXPECT_FALSE(LoadSpriteHelper::LoadSprite("Test", "c.png"));
  EXPECT_FALSE(LoadSpriteHelper::LoadSprite("Test", "a"));

  // Another letter case of the atlas name is another entry over the same template.
  EXPECT_EQ(LoadSpriteHelper::LoadSprite("test", "a.png"), a);
  // The entries are keyed by the name as it was asked for, "Test" and "test", although both return
  // the same sprite.
  EXPECT_EQ(LoadSpriteHelper::spriteDates().size(), 2u);
  EXPECT_EQ(LoadSpriteHelper::spriteDates().at("Test").data->indexS, 0);
}

// The failed lookup must leave no entry behind. If it did, the last call would meet that entry and
// fail even though the template has been written by then.
TEST_F(SpriteLookupTest, AMissingAtlasIsNotKeptAndIsLookedForAgain) {
  EXPECT_FALSE(LoadSpriteHelper::LoadSprite("Test", "a.png"));
  EXPECT_TRUE(LoadSpriteHelper::spriteDates().empty());
  WriteAtlasTemplate();
  EXPECT_TRUE(LoadSpriteHelper::LoadSprite("Test", "a.png"));
}

TEST_F(SpriteLookupTest, TheNameIndexIsBuiltOnceAndNeverReadsPastANewShorterList) {
  auto* data = engine::GameObject::Create("atlas")->AddComponent<SpriteData>();
  auto mk = [](const std::string& n) {
    auto s = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    s->name = n;
    return s;
  };
  auto x1 = mk("x.png"), y = mk("y.png"), x2 = mk("x.png");
  data->sprites = {x1, y, x2};
  // The first lookup builds the index from name to list position. x.png stands at 0 and 2, and
  // position 0 is kept.
  EXPECT_EQ(data->GetSprite("x.png"), x1);  // the first of a name wins
  EXPECT_EQ(data->GetSprite("y.png"), y);
  EXPECT_EQ(data->indexS, 1);
  EXPECT_FALSE(data->GetSprite("z.png"));
  // A miss puts indexS back to 0, from the 1 that y.png left there.
  EXPECT_EQ(data->indexS, 0);
  // Swaps the list but leaves the index as it was, with x.png at 0 and y.png at 1, while the new
  // list has the single position 0.
  data->SetSP({mk("z.png")});
  EXPECT_FALSE(data->GetSprite("y.png"));  // the old position is out of the new list
  EXPECT_FALSE(data->GetSprite("z.png"));  // the index was not rebuilt
  // The old index still sends x.png to position 0, where the new list holds the sprite named
  // z.png.
  EXPECT_EQ(data->GetSprite("x.png")->name, "z.png");
}

TEST_F(SpriteLookupTest, TheAtlasSheetLogsAMissingEntryOnceAndKeepsTheFirstOfAName) {
  auto* atlas = engine::GameObject::Create("Main")->AddComponent<AB::AbAtlas>();
  auto tex = std::make_shared<engine::Texture2D>(100, 50);
  auto s1 = engine::Sprite::Create(tex, {10, 5, 20, 10}, {0.25f, 0.5f});
  s1->name = "btn";
  auto s2 = engine::Sprite::Create(tex, {0, 0, 1, 1});
  s2->name = "btn";
  // The empty entry sits between two sprites of one name, so the lookup has to step over it and
  // still prefer s1.
  atlas->spriteSheet = {s1, nullptr, s2};
  // Opened before the first lookup, because the complaint about the empty entry comes from looking
  // up. Three lookups follow, yet it may appear only once.
  engine::LogCapture log;
  EXPECT_EQ(atlas->GetSprite("btn"), s1);
  EXPECT_EQ((*atlas)["btn"], s1);
  EXPECT_FALSE((*atlas)["gone"]);
  EXPECT_EQ(log.Count("图集里有sprite丢失，请更新：Main"), 1u);
  EXPECT_EQ(log.Count("找不到图片:gone,图集:Main"), 1u);

  auto uv = atlas->GetUV("btn");
  ASSERT_TRUE(uv);
  EXPECT_EQ(uv->Name, "btn");
  // Sizes and the 0.25 given to Create are stored in thousandths: 20 becomes 20000 and 0.25
  // becomes 250. The corners are fractions of the 100 by 50 texture: left is 10 / 100 = 0.1 and
  // top is (5 + 10) / 50 = 0.3.
  EXPECT_EQ(uv->width, 20000);
  EXPECT_EQ(uv->x, 250);
  EXPECT_FLOAT_EQ(uv->uvBL.x, 0.1f);
  EXPECT_FLOAT_EQ(uv->uvTR.y, 0.3f);
  EXPECT_FALSE(AB::UVDetail::Create(nullptr));
}

TEST_F(SpriteLookupTest, AtlasSpritesGoOnImagesAndSpriteRenderersAlike) {
  auto* atlas = engine::GameObject::Create("Main")->AddComponent<AB::AbAtlas>();
  auto tex = std::make_shared<engine::Texture2D>(64, 32);
  auto btn = engine::Sprite::Create(tex, {0, 0, 40, 20});
  btn->name = "btn.png";
  atlas->spriteSheet = {btn};
  auto* renderer = engine::GameObject::Create("Board")->AddComponent<engine::SpriteRenderer>();
  auto* image = engine::GameObject::Create("Icon", true)->AddComponent<engine::Image>();
  atlas->SetSprite(renderer, "btn.png", true);
  atlas->SetSprite(image, "btn.png", false, true);
  EXPECT_EQ(renderer->sprite(), btn);
  EXPECT_EQ(image->sprite(), btn);
  // The image's rect has taken the sprite's width of 40.
  EXPECT_EQ(image->rectTransform()->sizeDelta().x, 40);

  engine::LogCapture log;
  atlas->SetSprite(renderer, "gone.png", false);
  // A miss clears the target: the renderer held btn before this call and holds nothing after it.
  EXPECT_FALSE(renderer->sprite());
  EXPECT_EQ(log.Count("找不到图片:gone.png,图集:Main"), 1u);
  // Passes by returning without a crash. The cast picks the overload, since a bare nullptr would
  // fit both the renderer and the image.
  atlas->SetSprite(static_cast<engine::SpriteRenderer*>(nullptr), "btn.png", false);
}

TEST_F(SpriteLookupTest, SpriteRecordsDropTheFractionOfTheirThousandths) {
  auto tex = std::make_shared<engine::Texture2D>(64, 64);
  auto s = engine::Sprite::Create(tex, {3, 3, 12.3456f, 0});
  auto d = AB::UVDetail::Create(s);
  ASSERT_TRUE(d);
  // 12.3456 times 1000 is 12345.6; the fraction is cut, where rounding would give 12346.
  EXPECT_EQ(d->width, 12345);
  EXPECT_EQ(d->height, 0);
  // A sprite without area still gets a record, with its corners falling together at 16 / 64 = 0.25
  // and 32 / 64 = 0.5.
  auto point = engine::Sprite::Create(tex, {16, 32, 0, 0});
  auto p = AB::UVDetail::Create(point);
  EXPECT_EQ(p->uvBL.x, p->uvTR.x);
  EXPECT_EQ(p->uvBL.y, p->uvTL.y);
  EXPECT_EQ(p->uvBR.y, p->uvTR.y);
}

TEST_F(SpriteLookupTest, EngineAtlasesGiveSpritesByNameAndAMissIsLogged) {
  WritePng("Atlas/Icons.png", 32, 16);
  // The JSON beside the image names its two halves, each 16 by 16.
  Write("Atlas/Icons.png.json", R"({"sprites": [{"name": "on", "rect": [0, 0, 16, 16]}, {"name": "off", "rect": [16, 0, 16, 16]}]})");
  auto on = ResManager::ResSprite("on", "Icons");
  ASSERT_TRUE(on);
  EXPECT_EQ(on->name, "on");
  engine::LogCapture log;
  EXPECT_FALSE(ResManager::ResSprite("half", "Icons"));
  // An atlas that does not exist gives the same log line as a sprite missing from a real one, and
  // the line carries the sprite's name.
  EXPECT_FALSE(ResManager::ResSprite("on", "Nowhere"));
  EXPECT_EQ(log.Count("==图集中没有这个图片 = half"), 1u);
  EXPECT_EQ(log.Count("==图集中没有这个图片 = on"), 1u);
}

TEST_F(SpriteLookupTest, TheAtlasManagerKnowsAtlasesByTextureAndNumber) {
  // The instance has to be created before Instance() is dereferenced, and it is destroyed at the
  // end so that no later test inherits it. Only EXPECT checks stand between, so a failing one
  // still reaches the cleanup.
  AbAtlasMgr::CreateInstance();
  AbAtlasMgr& mgr = *AbAtlasMgr::Instance();
  auto tex = std::make_shared<engine::Texture2D>(4, 4);
  auto* atlas = engine::GameObject::Create("Share")->AddComponent<AB::AbAtlas>();
  mgr.Add(tex, atlas);
  EXPECT_EQ(mgr.Get(tex), atlas);
  mgr.Remove(tex);
  EXPECT_EQ(mgr.Get(tex), nullptr);
  EXPECT_EQ(mgr.Get(enAtlas::Main), nullptr);  // never loaded, no name: none, no crash
  EXPECT_EQ(mgr.defaultGreyMat()->shaderName(), "UI/Default_Grey");
  // Both calls must give the same material rather than a new one each time.
  EXPECT_EQ(mgr.defaultGreyMat(), mgr.defaultGreyMat());
  AbAtlasMgr::DestroyInstance();
}

}  // namespace

namespace {

TEST_F(SpriteLookupTest, TheShippedPhoneAtlasesHoldTheSpritesThePrizePagesAskFor) {
  struct Case {
    const char* atlas;
    const char* sprite;
  };
  // The names are spelled as the callers spell them, so "Phone" and "phone" both have to find
  // their atlas.
  for (const Case& c : {Case{"phoneui2", "deng1"}, Case{"phoneui2", "deng2"}, Case{"Phone", "anniu2"},
                        Case{"Phone", "anniu3"}, Case{"phone", "pian1"}}) {
    SCOPED_TRACE(std::string(c.atlas) + "/" + c.sprite);
    auto s = ResManager::LoadSprit(c.atlas, c.sprite);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, std::string(c.sprite) + ".png");
    EXPECT_GT(s->rect.width, 0);
  }
}

}  // namespace
