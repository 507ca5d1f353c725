// The generated pictures, atlases and sounds: every path the game loads resolves to a file the
// resource store can read, and the manifest that lists them expands its patterns correctly.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "../tools/assetgen/Manifest.h"
#include "engine/resources/ResourceStore.h"
#include "support/EngineFixture.h"

namespace {

// Tests the manifest at three levels: pattern expansion on small literal entries, the real
// manifest's paths against a list written by hand, and the files themselves, loaded through a
// ResourceStore. Tests of the real manifest get it from LoadOrFail, and AllPaths flattens it where
// only names matter. The store tests read TM_GENERATED_DIR, so the assets must have been generated
// before they run.
const std::string kManifest = std::string(TM_SOURCE_DIR) + "/tools/assetgen/manifest.json";

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed load the caller gets an empty manifest instead of dereferencing an empty optional, and
// the test is already marked as failed.
assetgen::Manifest LoadOrFail() {
  std::string error;
  auto m = assetgen::LoadManifest(kManifest, &error);
  EXPECT_TRUE(m.has_value()) << error;
  return m.value_or(assetgen::Manifest{});
}

// Pictures, atlases and sounds share one set, so a path used by two kinds appears once. Names of
// sprites inside an atlas are not included; tests that need them walk the atlases themselves.
std::set<std::string> AllPaths(const assetgen::Manifest& m) {
  std::set<std::string> paths;
  for (const auto& p : m.pictures) paths.insert(p.path);
  for (const auto& a : m.atlases) paths.insert(a.path);
  for (const auto& s : m.sounds) paths.insert(s.path);
  return paths;
}

TEST(AssetManifest, ExpandsPatternsOverRangesAndLists) {
  struct Case {
    const char* entry;
    size_t count;
    const char* first;
    const char* last;
  };
  // {0} and {1} pick a list of "over" by position, and ranges include both ends: 1 to 9 with 1 to
  // 20 gives 9 * 20 = 180 paths. The ends are the same whichever list runs fastest, so the order
  // in between is not pinned here. In the last case one value fills both places, 7 giving "77".
  const Case cases[] = {
      {R"({"path":"Sprite/tile0{0}_{1}","make":"tile","over":[{"from":1,"to":9},{"from":1,"to":20}]})", 180,
       "Sprite/tile01_1", "Sprite/tile09_20"},
      {R"({"path":"Sprite/Item_{0}","make":"special","over":[[1000,1001,1002]]})", 3, "Sprite/Item_1000",
       "Sprite/Item_1002"},
      {R"({"path":"Phone/UI/Texture/{0}","make":"t","over":[["Chinese","Arabic"]]})", 2, "Phone/UI/Texture/Chinese",
       "Phone/UI/Texture/Arabic"},
      {R"({"path":"music/bgm","make":"music"})", 1, "music/bgm", "music/bgm"},
      {R"({"path":"a/{0}{0}","make":"x","over":[{"from":7,"to":8}]})", 2, "a/77", "a/88"},
  };
  for (const auto& c : cases) {
    std::vector<assetgen::ManifestItem> items;
    std::string error;
    ASSERT_TRUE(assetgen::ExpandItems(nlohmann::json::array({nlohmann::json::parse(c.entry)}), "path", items, &error))
        << c.entry << ": " << error;
    // Fatal, because front() and back() below need a non-empty vector.
    ASSERT_EQ(items.size(), c.count) << c.entry;
    EXPECT_EQ(items.front().path, c.first);
    EXPECT_EQ(items.back().path, c.last);
  }
}

TEST(AssetManifest, RejectsMalformedEntries) {
  // All four are valid JSON, so it is ExpandItems that must refuse them: no path, no make, "over"
  // as an object instead of a list, and a list element that is neither a range nor a list.
  const char* bad[] = {
      R"({"make":"tile"})",
      R"({"path":"x"})",
      R"({"path":"x{0}","make":"t","over":{"from":1,"to":2}})",
      R"({"path":"x{0}","make":"t","over":["nope"]})",
  };
  for (const char* e : bad) {
    std::vector<assetgen::ManifestItem> items;
    std::string error;
    EXPECT_FALSE(assetgen::ExpandItems(nlohmann::json::array({nlohmann::json::parse(e)}), "path", items, &error)) << e;
    // A refusal must also say why; `error` is fresh for each entry, so an earlier message cannot
    // satisfy this.
    EXPECT_FALSE(error.empty()) << e;
  }
}

// The paths the game's code builds, written out independently of the manifest: a family missing
// from the manifest shows up here before a screen shows an empty image.
TEST(AssetManifest, ListsEveryPathTheGameLoads) {
  auto m = LoadOrFail();
  auto paths = AllPaths(m);
  // When the game starts loading a new path, add it here as well as to the manifest. Spellings
  // such as "Portugunese" and "Musice" are part of the paths and must stay as they are.
  std::vector<std::string> expected;
  for (int g = 1; g <= 9; ++g)
    for (int k = 1; k <= 20; ++k) expected.push_back("Sprite/tile0" + std::to_string(g) + "_" + std::to_string(k));
  for (int k : {1000, 1001, 1002}) expected.push_back("Sprite/Item_" + std::to_string(k));
  for (int t = 1; t <= 9; ++t) {
    expected.push_back("UI/themeBg/theme_" + std::to_string(t));
    expected.push_back("UI/themeMin/theme_" + std::to_string(t));
  }
  for (int s = 1; s <= 23; ++s) {
    expected.push_back("UI/sceneBg/map_" + std::to_string(s));
    expected.push_back("UI/sceneMin/Scene_" + std::to_string(s));
  }
  for (const char* p : {"UI/item_6", "UI/item_7", "UI/item_8", "UI/paypalcard", "UI/yiduijinbi", "UI/spin", "UI/spin2",
                        "UI/pian5", "UI/pianGet", "Atlas/Setting", "Atlas/Language"})
    expected.push_back(p);
  for (const char* lang : {"Chinese", "English", "Thailand", "Hindi", "Indonesia", "Portugunese", "Japanese", "Korean", "Arabic"})
    expected.push_back(std::string("Phone/UI/Texture/") + lang);
  for (const char* s : {"btn_click", "coin_get", "gamelose", "gamewin", "lottery_appear", "star1", "star2", "star3",
                        "tile_destroy", "tile_fly", "tileSwitch", "goldtile", "buy", "butterFly_match", "bgm"})
    expected.push_back(std::string("music/") + s);
  expected.push_back("Musice/dian");
  expected.push_back("Musice/card");
  // Checks one direction only: the manifest may list more than this. EXPECT lets a single run
  // report every missing path.
  for (const auto& p : expected) EXPECT_TRUE(paths.count(p)) << p << " is loaded by the game but not in the manifest";

  // The two switch sprites are looked up by name inside the settings atlas.
  std::set<std::string> setting;
  // If the atlas itself is missing, the set stays empty and both checks below fail.
  for (const auto& a : m.atlases)
    if (a.path == "Atlas/Setting")
      for (const auto& s : a.sprites) setting.insert(s.path);
  EXPECT_TRUE(setting.count("settingbutton_on"));
  EXPECT_TRUE(setting.count("settingbutton_off"));
}

class GeneratedAssets : public testsupport::EngineTest {};

TEST_F(GeneratedAssets, EveryManifestPathResolvesAndDecodes) {
  auto m = LoadOrFail();
  engine::ResourceStore store({TM_RESOURCES_DIR, TM_GENERATED_DIR});
  // Without this, a manifest that failed to load would skip the picture loop unnoticed.
  ASSERT_FALSE(m.pictures.empty());
  for (const auto& p : m.pictures) {
    auto sprite = store.LoadSprite(p.path);
    ASSERT_TRUE(sprite) << p.path;
    EXPECT_GT(sprite->rect.width, 0) << p.path;
    EXPECT_GT(sprite->rect.height, 0) << p.path;
    // A nine-slice border must leave a middle to stretch, or sliced images draw inside out.
    EXPECT_LT(sprite->border.x + sprite->border.z, sprite->rect.width) << p.path;
    // x and z are taken from the width, y and w from the height. The comparison is strict: borders
    // of 20 and 20 on a picture 40 high leave no middle and fail.
    EXPECT_LT(sprite->border.y + sprite->border.w, sprite->rect.height) << p.path;
    if (p.make == "button" || p.make == "panel") {
      EXPECT_GT(sprite->border.x, 0) << p.path << " is meant to stretch but has no border";
    }
  }
  for (const auto& a : m.atlases) {
    auto atlas = store.LoadAtlas(a.path);
    ASSERT_TRUE(atlas) << a.path;
    // The count catches extra sprites in the atlas; the lookups below catch missing or renamed
    // ones.
    ASSERT_EQ(atlas->sprites.size(), a.sprites.size()) << a.path;
    for (const auto& s : a.sprites) {
      auto sprite = atlas->GetSprite(s.path);
      ASSERT_TRUE(sprite) << a.path << " lacks " << s.path;
      EXPECT_GE(sprite->rect.x, 0);
      EXPECT_GE(sprite->rect.y, 0);
      // Fatal, because the bounds checks below dereference the texture.
      ASSERT_TRUE(sprite->texture) << s.path << " has no pixels";
      // The right edge is one past the last column, so equality is allowed: x 96 with width 32
      // just fits a texture 128 wide.
      EXPECT_LE(sprite->rect.x + sprite->rect.width, sprite->texture->width()) << s.path;
      EXPECT_LE(sprite->rect.y + sprite->rect.height, sprite->texture->height()) << s.path;
    }
  }
  for (const auto& s : m.sounds) {
    auto clip = store.LoadAudioClip(s.path);
    ASSERT_TRUE(clip) << s.path;
    EXPECT_GT(clip->length(), 0.0f) << s.path;
  }
  // Two files differing only in letter case cannot both be served; none may involve our paths.
  for (const auto& clash : store.caseClashes()) {
    // Both sides are lowered before the search, so a clash is found whichever spelling the store
    // reports.
    std::string low = clash;
    for (auto& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& p : AllPaths(m)) {
      std::string lp = p;
      for (auto& ch : lp) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // The dot ends the path at its extension: "ui/spin." is not found in "ui/spin2.png", where a
      // bare "ui/spin" would match.
      EXPECT_EQ(low.find(lp + "."), std::string::npos) << clash;
    }
  }
}

// The game asks in the letter case its code uses; the generated names must meet it.
TEST_F(GeneratedAssets, PathsResolveInTheCaseTheGameWrites) {
  engine::ResourceStore store({TM_RESOURCES_DIR, TM_GENERATED_DIR});
  // Samples with capitals inside folder or file names, asked for without an extension as in the
  // list above; lower-casing either side would hide a mismatch.
  for (const char* p : {"Sprite/tile03_12", "UI/sceneMin/Scene_5", "UI/themeMin/theme_5", "music/butterFly_match",
                        "music/tileSwitch", "Phone/UI/Texture/Portugunese", "Musice/dian"})
    EXPECT_TRUE(store.Exists(p)) << p;
}

}  // namespace
