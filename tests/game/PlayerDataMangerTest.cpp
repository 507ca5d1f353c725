/*
 * Checks that the player's counters and selections go straight through to the preference store: a
 * setter writes its key and announces an event, and a getter reads the store at the time of the
 * call. The later tests write the same keys directly and ask SceneAndTheme which background, tile
 * group and new-theme tip follow from them. The player data is a singleton shared by the tests, so
 * a flag changed on it has to be put back. The fresh-install test needs a store in which the level
 * has not been written yet.
 */
#include "game/PlayerDataManger.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"
#include "game/GameFixture.h"
#include "game/SceneAndTheme.h"

using engine::Preferences;

namespace {

class PlayerDataMangerTest : public gametest::GameTest {
 protected:
  // Bound while the fixture object is constructed, which googletest does before it calls SetUp.
  PlayerDataManger& p = PlayerDataManger::Instance();
};

TEST_F(PlayerDataMangerTest, EverySetterStoresItsKeyAndAnnouncesItsEvent) {
  struct Case {
    const char* key;
    const char* event;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Case cases[] = {
      {"gameLevel", "ShowLevel", [&](int v) { p.set_GameLevel(v); }, [&] { return p.GameLevel(); }},
      {"RecallNumber", "RecallChange", [&](int v) { p.set_RecallNumber(v); }, [&] { return p.RecallNumber(); }},
      {"AutoFillNumber", "AutoFillChange", [&](int v) { p.set_AutoFillNumber(v); }, [&] { return p.AutoFillNumber(); }},
      {"RearrangeNumber", "RearrangeChange", [&](int v) { p.set_RearrangeNumber(v); },
       [&] { return p.RearrangeNumber(); }},
      {"GoldNumber", "GoldNumberChange", [&](int v) { p.set_GoldNumber(v); }, [&] { return p.GoldNumber(); }},
      {"sceneItemSelectedNum", "ShowHomeBg", [&](int v) { p.set_SceneItemSelectedNum(v); },
       [&] { return p.SceneItemSelectedNum(); }},
      {"ThemeItemSelectedNum", "ThemeItemSelectedNumChange", [&](int v) { p.set_ThemeItemSelectedNum(v); },
       [&] { return p.ThemeItemSelectedNum(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new log for each row, so the count of heard events starts at zero and an event of the row
    // before cannot pass for this one.
    EventLog log;
    log.Listen(c.event);
    c.set(7);
    EXPECT_EQ(Preferences::GetInt(c.key), 7);
    EXPECT_EQ(c.get(), 7);
    EXPECT_EQ(log.heard, std::vector<std::string>{c.event});
    // The same value again is saved and announced again.
    c.set(7);
    EXPECT_EQ(log.heard.size(), 2u);
    // A write behind the object's back is seen: nothing is cached.
    Preferences::SetInt(c.key, 9);
    EXPECT_EQ(c.get(), 9);
  }
  // Money is a float and does not fit the table's int functions, so the same round is written out
  // by hand. 1.25 has an exact binary form.
  EventLog log;
  log.Listen("MoneyNumberChange");
  p.set_MoneyNumber(1.25f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("MoneyNumber"), 1.25f);
  EXPECT_FLOAT_EQ(p.MoneyNumber(), 1.25f);
  EXPECT_EQ(log.heard, std::vector<std::string>{"MoneyNumberChange"});
}

// The framework's game log follows the player's debug flag once the player data is made.
TEST_F(PlayerDataMangerTest, TheGameLogSpeaksOnlyWhileThePlayersDebugFlagIsOn) {
  // The flag lives on the singleton and would leak into later tests. It is restored before the
  // ASSERT below, because a failing ASSERT leaves the test at once.
  const bool was = p.isDebug;
  engine::LogCapture log;
  p.isDebug = true;
  Log::Info("shown");
  p.isDebug = false;
  Log::Info("hidden");
  Log::Error("hidden too");
  p.isDebug = true;
  Log::Error("shown error");
  p.isDebug = was;
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "shown");
  EXPECT_EQ(log.entries()[1].text, "shown error");
}

TEST_F(PlayerDataMangerTest, FreshInstallReadsLevelOneAndZeroCounters) {
  EXPECT_FALSE(Preferences::HasKey("gameLevel"));
  EXPECT_EQ(p.GameLevel(), 1);
  EXPECT_EQ(Preferences::GetInt("gameLevel"), 1) << "the first read writes the level";
  // A stored 0 is corrected as well, so the lower bound of 1 does not depend on the key being
  // absent.
  Preferences::SetInt("gameLevel", 0);
  EXPECT_EQ(p.GameLevel(), 1);
  EXPECT_EQ(p.RecallNumber(), 0);
  EXPECT_EQ(p.GoldNumber(), 0);
  EXPECT_FLOAT_EQ(p.MoneyNumber(), 0.f);
  p.set_GoldNumber(-5);
  EXPECT_EQ(p.GoldNumber(), -5) << "setters store what they are given";
}

TEST_F(PlayerDataMangerTest, PlayBackgroundFollowsLevelSceneAndTheme) {
  struct Case {
    int level, scene, theme;
    const char* last;
    int chosenOn;
    const char* path;
  };
  // With nothing selected the theme changes every nine levels: (10 - 1) / 9 + 1 = 2 and (81 - 1) /
  // 9 + 1 = 9, while level 82 shows theme 2 again. A selected scene lasts to the end of the block
  // of nine it was chosen in: chosen on 9 it is gone on 10, chosen on 10 it holds through 18. A
  // theme selected last wins over a scene that is still stored.
  const Case cases[] = {
      {1, 0, 0, "", 0, "UI/themeBg/theme_1"},
      {10, 0, 0, "", 0, "UI/themeBg/theme_2"},
      {81, 0, 0, "", 0, "UI/themeBg/theme_9"},
      {9, 4, 0, "LastIsScene", 9, "UI/sceneBg/map_4"},
      {10, 4, 0, "LastIsScene", 9, "UI/themeBg/theme_2"},
      {18, 4, 0, "LastIsScene", 10, "UI/sceneBg/map_4"},
      {19, 4, 0, "LastIsScene", 10, "UI/themeBg/theme_3"},
      {82, 4, 0, "LastIsScene", 82, "UI/themeBg/theme_2"},
      {30, 4, 6, "LastIsTheme", 0, "UI/themeBg/theme_6"},
      {30, 0, 6, "LastIsTheme", 0, "UI/themeBg/theme_6"},
      {90, 0, 5, "LastIsTheme", 0, "UI/themeBg/theme_5"},
  };
  // Each row writes all five keys, empty and zero values included, so nothing is carried over from
  // the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at level " + std::to_string(c.level));
    Preferences::SetInt("gameLevel", c.level);
    Preferences::SetInt("sceneItemSelectedNum", c.scene);
    Preferences::SetInt("ThemeItemSelectedNum", c.theme);
    Preferences::SetString("LastSelectedTheme", c.last);
    Preferences::SetInt("sceneItemSelectedOnLevel", c.chosenOn);
    EXPECT_EQ(SceneAndTheme::Instance().GetPlayBgPath(), c.path);
  }
}

TEST_F(PlayerDataMangerTest, TileGroupAndNewThemeTip) {
  // Level 90 lies past the ninth block, so the group is 2, as for the background; a theme selected
  // last replaces it with its own number.
  Preferences::SetInt("gameLevel", 90);
  EXPECT_EQ(SceneAndTheme::Instance().GetItemGroup(), 2);
  Preferences::SetInt("ThemeItemSelectedNum", 5);
  Preferences::SetString("LastSelectedTheme", "LastIsTheme");
  EXPECT_EQ(SceneAndTheme::Instance().GetItemGroup(), 5);

  // The tip is a question with a side effect. A "no" on level 1 leaves the open flag unwritten; a
  // "yes" on level 9 sets the flag to 1 and moves the next-theme counter to 2. Level 17 is then
  // too early for the second tip, and level 20 gives it and moves the counter to 3.
  Preferences::SetInt("gameLevel", 1);
  EXPECT_FALSE(SceneAndTheme::Instance().HadNewThemeLocke());
  EXPECT_FALSE(Preferences::HasKey("ThemeLockeLevelHadOpen"));
  Preferences::SetInt("gameLevel", 9);
  EXPECT_TRUE(SceneAndTheme::Instance().HadNewThemeLocke());
  EXPECT_EQ(Preferences::GetInt("ThemeLockeLevelHadOpen"), 1);
  EXPECT_EQ(Preferences::GetInt("nexThemeLockeLevel"), 2);
  Preferences::SetInt("ThemeLockeLevelHadOpen", 0);  // the chooser has shown the tip
  Preferences::SetInt("gameLevel", 17);
  EXPECT_FALSE(SceneAndTheme::Instance().HadNewThemeLocke());
  Preferences::SetInt("gameLevel", 20);
  EXPECT_TRUE(SceneAndTheme::Instance().HadNewThemeLocke());
  EXPECT_EQ(Preferences::GetInt("nexThemeLockeLevel"), 3);
}

}  // namespace
