/*
 * Checks how the reward configuration is read, spent, saved and repaired. A load takes the
 * encrypted text kept in the preferences, or the scrambled resource when none is stored, and
 * leaves the result in the PlayerDataManger singleton, where the tests look for it. The row map
 * built from it shares its rows, so a grant changes both. To imitate a new start, a test destroys
 * the PlayerPrefsMgr instance and clears the player's configuration, in that way keeping only what
 * reached the preferences.
 */
#include "rewards/LoadConigDataMrg.h"

#include <gtest/gtest.h>

#include "framework/ShippedSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/Debug.h"
#include "engine/Utf16.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/KeyName.h"
#include "game/PlayerPrefsMgr.h"
#include "rewards/FruitLimit.h"
#include "game/RewardFixture.h"
#include "rewards/phone/KeyNameSaverData.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

// One live bonus row, tied to its scene by level 1. It can pay 0.5 twice, 1.0 in all, well below
// the cap of 5.
constexpr const char* kSmallConfig =
    R"({"bonusGeneralLimit": 5, "configList": [{"rewardLevel": 1, "bonus": 0.5, "dayLimit": 2, "lifeLimit": 2}],)"
    R"( "sceneList": [{"forScene": "finished_level_bonus", "rewardLevelList": [1]}]})";

// Scrambling is its own inverse, so the function that reads the resource also makes one. It works
// on UTF-16 units, hence the conversion both ways. The default key has to be the one the loader
// uses, or a case meant to test truncation would fail on the key instead.
std::string Scrambled(const std::string& json, const std::string& key = "mirabelle") {
  return engine::ToUtf8(LoadConigDataMrg::TextDecrypt(engine::ToUtf16(json), engine::ToUtf16(key)));
}

class LoadConigDataMrgTest : public rewardtest::RewardTest {
 protected:
  // A temporary loader is enough, because the outcome is kept in the player data and the
  // preferences, not in the loader.
  void Load() { LoadConigDataMrg().LoadUserRewardFromLocal(); }
  static std::shared_ptr<UserRewardConfigDTO> Config() { return PlayerDataManger::Instance().userRewardConfigDTO; }
  // Zero means either no configuration or one without rows; a test that must tell them apart
  // checks Config() first.
  static size_t Rows() { return Config() ? Config()->configList.size() : 0; }
};

TEST_F(LoadConigDataMrgTest, ScramblingTwiceGivesTheTextBack) {
  const std::u16string key = u"mirabelle";
  // 'm' and 'i' at their own places scramble into NUL: the file is bytes, not a C string.
  const std::u16string text = u"mi{\"a\": [1, 2]} \u00e9\u4e2d";
  const std::u16string once = LoadConigDataMrg::TextDecrypt(text, key);
  EXPECT_EQ(once[0], u'\0');
  EXPECT_NE(once, text);
  // The last two characters of the text lie outside ASCII, so the round trip also covers units
  // that plain letters would not.
  EXPECT_EQ(LoadConigDataMrg::TextDecrypt(once, key), text);
  EXPECT_EQ(LoadConigDataMrg::TextDecrypt(text, u""), text) << "no key, no change";
}

// The shipped file must read and make sense for the screens that pay from it.
TEST_F(LoadConigDataMrgTest, TheShippedConfigurationReadsAndFitsTheGame) {
  // The text is parsed here by hand rather than through Load(), so that a parse error can be
  // printed and the shipped file is judged, never a stored copy.
  auto text = LoadConigDataMrg::ReadResourceText();
  ASSERT_TRUE(text.has_value());
  std::string error;
  auto config = UserRewardConfigDTO::FromJson(*text, &error);
  ASSERT_TRUE(config.has_value()) << error;
  auto c = std::make_shared<UserRewardConfigDTO>(std::move(*config));
  PlayerDataManger::Instance().userRewardConfigDTO = c;
  PlayerDataManger::Instance().SaveRewardMap(*c);
  auto& map = PlayerDataManger::Instance().RewardMap;

  // Money: bonuses below the cap that add up to more than it, so the cap ends them.
  float offered = 0;
  for (const auto& r : map.at(KeyName::finished_level_bonus)) {
    EXPECT_GT(r->bonus, 0.f);
    EXPECT_LT(r->bonus, c->bonusGeneralLimit);
    // With both limits equal, bonus times dayLimit is what a row can pay over its whole life,
    // which makes the sum below comparable with the cap.
    EXPECT_EQ(r->dayLimit, r->lifeLimit);
    offered += r->bonus * static_cast<float>(r->dayLimit);
  }
  EXPECT_GT(offered, c->bonusGeneralLimit);

  // One sign-in row per cell of the week, one wheel row per scripted draw, each landing on a
  // place of its own or on the empty one.
  auto stages = [&](const char* scene) {
    std::set<int> s;
    for (const auto& r : map.at(scene)) s.insert(r->stage);
    return s;
  };
  EXPECT_EQ(stages(KeyNameSaverData::sign_in), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  const auto draws = stages(KeyNameSaverData::lottery_wheel_70_less);
  // A set drops duplicates, so 110 distinct stages with 1 as the lowest and 110 as the highest
  // leave no gap: every scripted draw has a row.
  EXPECT_EQ(draws.size(), 110u);
  EXPECT_EQ(*draws.begin(), 1);
  EXPECT_EQ(*draws.rbegin(), 110);
  for (const auto& r : map.at(KeyNameSaverData::lottery_wheel_70_less)) {
    // A row gives one kind of fragment or none. Phone 10 with gift 0 passes and so does 0 with 4,
    // while 2 with 1 fails for mixing kinds and 0 with 3 fails for having no place on the wheel.
    const bool placed = (r->phoneFragment == 0 || r->phoneFragment == 1 || r->phoneFragment == 2 || r->phoneFragment == 10) &&
                        (r->phoneFragment > 0 ? r->giftFragment == 0 : (r->giftFragment <= 2 || r->giftFragment == 4));
    EXPECT_TRUE(placed) << "draw " << r->stage;
  }
  for (const auto& r : map.at(KeyNameSaverData::lottery_wheel_70_greater)) EXPECT_GT(r->giftFragment, 0);
  EXPECT_FALSE(map.at(KeyNameSaverData::lottery_wheel_task_3).empty());

  // The phone card can be filled: the rows a player meets offer more phone fragments than 100.
  int phoneOffered = 0;
  for (const char* scene : {KeyNameSaverData::sign_in, KeyNameSaverData::lottery_wheel_70_less, KeyNameSaverData::lottery_wheel_task_3})
    for (const auto& r : map.at(scene)) phoneOffered += r->phoneFragment * r->lifeLimit;
  // The life limit counts here, since the card fills over many days. With the general limit of 101
  // checked below, the rows must offer at least 100.
  EXPECT_GE(phoneOffered, c->phoneFragmentGeneralLimit - 1);

  // Every scene's levels have rows, and 100 fragments of a kind can be collected but no more.
  for (const auto& s : c->sceneList)
    for (int level : s.rewardLevelList)
      EXPECT_TRUE(std::any_of(c->configList.begin(), c->configList.end(),
                              [&](const auto& r) { return r->rewardLevel == level; }))
          << *s.forScene << " level " << level;
  EXPECT_EQ(c->phoneFragmentGeneralLimit, 101);
  EXPECT_EQ(c->giftFragmentGeneralLimit, 101);
}

// Whether the resource is read depends only on an empty stored text; the day is recorded always.
TEST_F(LoadConigDataMrgTest, TheDayIsRecordedOnEveryLoadAndAnEmptyStoreReadsTheResource) {
  // This text has no rows while the shipped one has many, so the row count alone tells which of
  // the two was loaded.
  const std::string spent = R"({"bonusGeneralLimit": 5, "configList": [], "sceneList": []})";
  const struct {
    const char* name;
    bool newDay;
    bool stored;
    bool readsResource;
  } cases[] = {
      {"first start", true, false, true},
      {"new day, configuration stored", true, true, false},
      {"same day, configuration stored", false, true, false},
      {"same day, nothing stored", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::DeleteAll();
    // The cached store must go together with the deleted preferences, or it could still answer
    // with the previous case's text.
    PlayerPrefsMgr::DestroyInstance();
    // Day 0 stands for any earlier day; only its difference from today matters.
    Preferences::SetInt(LoadConigDataMrg::kLastDayKey, c.newDay ? 0 : Today());
    if (c.stored) PlayerPrefsMgr::Instance().SetString(LoadConigDataMrg::kConfigKey, spent);
    engine::LogCapture log;
    Load();
    // The line must show the day found before the load overwrote it, followed by today's.
    EXPECT_TRUE(log.Contains("上一天：" + std::to_string(c.newDay ? 0 : Today()) + "==今天：" + std::to_string(Today())));
    EXPECT_EQ(Preferences::GetInt(LoadConigDataMrg::kLastDayKey), Today());
    EXPECT_EQ(Rows() > 0, c.readsResource);
    // The pristine copy is written only when the resource is read, so its presence is a second
    // sign of where the configuration came from.
    EXPECT_EQ(PlayerPrefsMgr::Instance().HasKey(LoadConigDataMrg::kConfigInitKey), c.readsResource);
    if (!c.readsResource) {
      EXPECT_EQ(Stored(), spent) << "the stored configuration is left as it was";
    }
  }
}

TEST_F(LoadConigDataMrgTest, AGrantLowersBothLimitsSavesAndIsKeptByTheNextStart) {
  Load();
  auto& player = PlayerDataManger::Instance();
  auto row = player.RewardMap.at(KeyName::finished_level_bonus).front();
  const int day = row->dayLimit, life = row->lifeLimit;
  // The untouched text is kept under its own key. Grants must not alter it, because the daily
  // refresh takes its limits from there.
  const std::string pristine = PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigInitKey);

  // The grant works on the row object itself, which the map and the configuration share, so no
  // rebuild of the map is needed.
  LoadConigDataMrg().GetRewardSucess(*row);
  EXPECT_EQ(row->dayLimit, day - 1);
  EXPECT_EQ(row->lifeLimit, life - 1);
  EXPECT_EQ(player.RewardMap.at(KeyName::finished_level_bonus).front(), row) << "the map keeps the same rows";

  // A new start on another day reads the stored configuration with its spent limits.
  PlayerPrefsMgr::DestroyInstance();
  ClearPlayerConfig();
  Preferences::SetInt(LoadConigDataMrg::kLastDayKey, 0);
  Load();
  const auto& first = Config()->configList.front();
  // The scene's first row is expected to be the first row of the list too; this check guards the
  // two limit comparisons that follow.
  EXPECT_EQ(first->rewardLevel, row->rewardLevel);
  EXPECT_EQ(first->dayLimit, day - 1);
  EXPECT_EQ(first->lifeLimit, life - 1);
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigInitKey), pristine);

  // The refresh puts the pristine day limits back into a copy; nothing is stored or installed.
  auto refreshed = LoadConigDataMrg().RefreshData();
  ASSERT_NE(refreshed, nullptr);
  EXPECT_EQ(refreshed->configList.front()->dayLimit, day);
  EXPECT_EQ(refreshed->configList.front()->lifeLimit, life - 1);
  EXPECT_EQ(Config()->configList.front()->dayLimit, day - 1);
}

TEST_F(LoadConigDataMrgTest, TheSavedTextHoldsEveryFieldInOrderWithShortNumbers) {
  auto config = Install(kSmallConfig);
  ASSERT_NE(config, nullptr);
  // The small configuration has no fruit limits. They are set on the installed object, which
  // SaveConfig then writes out.
  config->fruitLimit = FruitLimit{};
  config->fruitLimit->litchi = 3;
  LoadConigDataMrg::SaveConfig();
  const std::string saved = Stored();
  const char* order[] = {"bonusCashOutLimit", "redPacketCashOutLimit", "goldCoinGeneralLimit", "bonusGeneralLimit",
                         "phoneFragmentGeneralLimit", "giftFragmentGeneralLimit", "redPacketGeneralLimit",
                         "fruitLimit", "configList", "sceneList"};
  // Each name must lie strictly after the one before. Zero works as the start because the text
  // opens with a brace. The quotes in the search keep "bonus" from matching inside a longer name.
  size_t at = 0;
  for (const char* f : order) {
    const size_t p = saved.find(std::string("\"") + f + "\"");
    ASSERT_NE(p, std::string::npos) << f;
    EXPECT_GT(p, at) << f;
    at = p;
  }
  // The comma is part of the search, so a longer form such as 0.500000 would not match.
  EXPECT_NE(saved.find("\"bonus\":0.5,"), std::string::npos) << saved;
  // The input never gives this field, so the 1 is a default that is written out all the same.
  EXPECT_NE(saved.find("\"multipleTimes\":1"), std::string::npos);
  auto back = UserRewardConfigDTO::FromJson(saved);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->fruitLimit->litchi, 3);
  // Reading and writing again must give the same text, or the stored configuration would drift
  // with each save.
  EXPECT_EQ(back->ToJson(), saved);
}

TEST_F(LoadConigDataMrgTest, BadInputLogsAndLeavesAnEmptyConfigurationWithNothingElseLost) {
  const std::string full = *LoadConigDataMrg::ReadResourceText();
  // Read while the normal roots are in place. The missing-resource case needs its own copy of the
  // settings, since narrowing the roots hides the shipped settings too and the load would then
  // complain about the key instead.
  const std::string shippedSettings = engine::ResourceStore::Get().LoadText(ShippedSettings::kPath)->text;
  // Inside this test the name hides the fixture's Stored() helper, so the entry is read straight
  // from the preferences.
  enum class Stored { None, NullLists };
  const struct {
    const char* name;
    Stored stored;
    std::string resource;  // replaces "Data/reward2"; "" keeps the shipped one
    std::string settings;  // replaces "Config/settings"; "" keeps the shipped one
    bool dropResource;     // no "Data/reward2" at all
    const char* logged;
  } cases[] = {
      {"null lists and a null record", Stored::NullLists, "", "", false, "奖励配置中没有档位"},
      {"truncated resource", Stored::None, Scrambled(full.substr(0, full.size() / 2)), "", false, "奖励配置无法解析"},
      {"resource missing", Stored::None, "", shippedSettings, true, "奖励配置资源缺失"},
      {"settings without the scramble key", Stored::None, "", R"({"privacyPolicyUrl": "https://x.example"})", false,
       "rewardScrambleKey"},
      {"scramble key of the wrong shape", Stored::None, "", R"({"rewardScrambleKey": "Short"})", false,
       "rewardScrambleKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::DeleteAll();
    PlayerPrefsMgr::DestroyInstance();
    ClearPlayerConfig();
    // A value unrelated to rewards, checked after the load to show that bad input does not wipe
    // the other preferences.
    Preferences::SetInt(KeyName::GoldNumber, 321);
    PlayerPrefsMgr& store = PlayerPrefsMgr::Instance();
    const std::string entry = store.GetHash(LoadConigDataMrg::kConfigKey);
    // Unlike the damaged texts of the next test, this one can be parsed. The loader therefore
    // keeps it and reports that there are no rows, instead of falling back to the shipped file.
    if (c.stored == Stored::NullLists)
      Preferences::SetString(entry, store.Encrypt(R"({"fruitLimit": null, "configList": null, "sceneList": null})"));
    if (!c.resource.empty()) OverrideResource("Data/reward2.bytes", c.resource);
    if (!c.settings.empty()) OverrideResource("Config/settings.json", c.settings);
    // Only the scratch folder, so the shipped file cannot be found behind it.
    if (c.dropResource) engine::ResourceStore::Get().SetRoots({resources_.string()});
    // The raw encrypted entry is compared, so even writing the same text again in another
    // encrypted form would show. It is empty in the cases that store nothing.
    const std::string before = Preferences::GetString(entry);

    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains(c.logged));
    // A failed load still has to install an empty configuration: the pickers then find no row and
    // return null.
    ASSERT_NE(Config(), nullptr) << "there is always a configuration to pick from";
    EXPECT_EQ(Rows(), 0u);
    EXPECT_EQ(PlayerDataManger::Instance().GetLeveMonyRewardConfig(KeyName::finished_level_bonus), nullptr);
    EXPECT_EQ(Preferences::GetInt(KeyName::GoldNumber), 321) << "nothing else is touched";
    // A stored text stays as found; a resource that failed to load is not stored, so the next
    // start tries it again.
    EXPECT_EQ(Preferences::GetString(entry), before);

    // The usual roots come back and the scratch folder goes, so one case's override cannot serve
    // the next.
    engine::ResourceStore::Get().SetRoots({TM_RESOURCES_DIR, TM_GENERATED_DIR});
    std::filesystem::remove_all(resources_);
    resources_.clear();
  }
}

// However the stored configuration became unreadable, the shipped one is read again and stored,
// once, with one line; the next start reads the stored copy without a word.
TEST_F(LoadConigDataMrgTest, AStoredConfigurationThatCannotBeReadIsReplacedByTheShippedOneOnce) {
  const std::string shipped = *LoadConigDataMrg::ReadResourceText();
  // The key file lies beside the preference file, in the test's own folder.
  const fs::path keyFile = fs::path(Preferences::Store().path()).parent_path() / PlayerPrefsMgr::kKeyFileName;
  // A function rather than a fixed string, because the store is destroyed and remade between uses
  // and the name must come from the current instance.
  const auto entry = [] { return PlayerPrefsMgr::Instance().GetHash(LoadConigDataMrg::kConfigKey); };
  // Encrypts properly with the current key, so the texts passed in decrypt well and are refused
  // for their content alone.
  const auto store = [&](const std::string& plain) { Preferences::SetString(entry(), PlayerPrefsMgr::Instance().Encrypt(plain)); };
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"edited into garbage", [&] { store("}{ edited by hand"); }},
      {"numbers out of range", [&] {
         // This is valid JSON, but neither 1e30 nor -1e300 fits an int, so the values have to be
         // refused rather than converted.
         store(R"({"configList": [{"rewardLevel": 1e30, "dayLimit": 1}],
                   "sceneList": [{"forScene": "finished_level_bonus", "rewardLevelList": [-1e300]}]})");
       }},
      {"a negative money bonus", [&] {
         // Everything else in the row is in order and it has nine grants left. If accepted, each
         // grant would carry a bonus of -3.
         store(R"({"bonusGeneralLimit": 5, "configList": [{"rewardLevel": 1, "bonus": -3, "dayLimit": 9, "lifeLimit": 9}],
                   "sceneList": [{"forScene": "finished_level_bonus", "rewardLevelList": [1]}]})");
       }},
      {"negative fragments", [&] {
         store(R"({"configList": [{"rewardLevel": 1, "phoneFragment": -10, "dayLimit": 9}], "sceneList": []})");
       }},
      {"not Base64", [&] { Preferences::SetString(entry(), "%%% edited by hand %%%"); }},
      {"an empty entry", [&] { Preferences::SetString(entry(), ""); }},
      {"one Base64 character changed", [&] {
         store(shipped);
         std::string text = Preferences::GetString(entry());
         const size_t at = text.size() - 30;  // inside the last blocks
         // The swap always changes something: an 'A' becomes 'B' and every other character becomes
         // 'A'. The text keeps its length and stays within the Base64 alphabet.
         text[at] = text[at] == 'A' ? 'B' : 'A';
         Preferences::SetString(entry(), text);
       }},
      {"the key file remade", [&] {
         store(shipped);
         // The entry is first encrypted with the old key. Dropping the instance before the file
         // goes forces the next one to do without that key.
         PlayerPrefsMgr::DestroyInstance();
         fs::remove(keyFile);
       }},
      {"the key file damaged", [&] {
         store(shipped);
         PlayerPrefsMgr::DestroyInstance();
         // The temporary stream closes at the end of the statement, so the damaged file is
         // complete before the load looks for it.
         std::ofstream(keyFile) << "not a key\n";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::DeleteAll();
    PlayerPrefsMgr::DestroyInstance();
    ClearPlayerConfig();
    Preferences::SetInt(KeyName::GoldNumber, 321);
    c.damage();
    PlayerPrefsMgr::DestroyInstance();  // a new run: nothing cached

    engine::LogCapture log;
    Load();
    // Exactly one line, so a single fallback is neither silent nor repeated.
    EXPECT_EQ(log.Count("重新读取内置奖励配置"), 1u);
    EXPECT_FALSE(log.Contains("本次没有奖励配置"));
    // None of the damaged texts holds more than one row, apart from the copies of the shipped one,
    // so this many rows can only be the shipped set.
    EXPECT_GT(Rows(), 100u) << "the shipped configuration is in use";
    EXPECT_NE(PlayerDataManger::Instance().GetLeveMonyRewardConfig(KeyName::finished_level_bonus), nullptr);
    EXPECT_EQ(Preferences::GetInt(KeyName::GoldNumber), 321) << "nothing else is touched";

    PlayerPrefsMgr::DestroyInstance();
    // A second start with the damage left alone: it must find a readable entry, which proves that
    // the repair was saved.
    ClearPlayerConfig();
    engine::LogCapture next;
    Load();
    EXPECT_EQ(next.Count("重新读取内置奖励配置"), 0u) << "the next start reads the stored copy";
    // Both entries hold the resource text exactly as read, with no limit spent and no rewriting by
    // the serializer.
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey), shipped);
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigInitKey), shipped);
  }
}

TEST_F(LoadConigDataMrgTest, TheRowMapTakesLiveRowsInSceneOrderAndTheFirstSceneOfAKey) {
  Install(R"({"configList": [
      {"rewardLevel": 2, "stage": 1, "dayLimit": 1}, {"rewardLevel": 1, "stage": 2, "dayLimit": 1},
      {"rewardLevel": 1, "stage": 3, "dayLimit": 0}, {"rewardLevel": 1, "stage": 4, "dayLimit": 5}],
    "sceneList": [
      {"forScene": "a", "rewardLevelList": [2, 1, 2]},
      {"forScene": "a", "rewardLevelList": [1]},
      {"forScene": null, "rewardLevelList": [1]},
      {"forScene": "b", "rewardLevelList": [9]}]})");
  auto& map = PlayerDataManger::Instance().RewardMap;
  std::vector<int> a;
  for (const auto& r : map.at("a")) a.push_back(r->stage);
  // Level 2 gives stage 1, level 1 gives stages 2 and 4, and level 2 again gives stage 1. Stage 3
  // is left out because its day limit is 0. Had the second scene "a" been added, 2 and 4 would
  // follow at the end.
  EXPECT_EQ(a, (std::vector<int>{1, 2, 4, 1})) << "level order of the scene, a level listed twice twice";
  // No row has level 9, yet the scene still gets its key with an empty list, so looking it up does
  // not throw.
  EXPECT_TRUE(map.at("b").empty());
  // Only "a" and "b" remain; the scene with a null name adds no key.
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
