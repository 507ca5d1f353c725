// The UI framework's name tables: the event names and the presets of the helpers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "uiframework/CUIUtility.h"
#include "uiframework/UIEventID.h"

namespace {

TEST(UiTablesTest, EventNamesAreTheirOwnValuesAndTheClosedEventIsTheFormsOne) {
  EXPECT_EQ(UIEventID::UI_FORM_CLOSED, "UI_FORM_CLOSED");
  // Both kinds of rows, first and last of each block.
  const std::set<std::string> names = {
      std::string(UIEventID::CREATE_ROLE_CHANGED), std::string(UIEventID::FUNC_SWITCH_BITS_CHANGED),
      UIEventID::DropTreasure, UIEventID::MISHU_ROBOT_RSP_QUESTION, UIEventID::UI_FORM_CLOSED};
  // A set drops duplicates, so a size of five proves that the five names differ from each other.
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(UIEventID::CREATE_ROLE_CHANGED, "CREATE_ROLE_CHANGED");
  EXPECT_EQ(UIEventID::MISHU_ROBOT_RSP_QUESTION, "MISHU_ROBOT_RSP_QUESTION");
}

TEST(UiTablesTest, PresetsJoinTheirFoldersAndKeepTheHelpersValues) {
  for (const std::string* p : {&CUIUtility::s_voiceIcon_path, &CUIUtility::s_no_voiceIcon_path,
                               &CUIUtility::s_microphone_path, &CUIUtility::s_no_microphone_path}) {
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 on a match,
    // npos otherwise. A path joined before its folder string was initialised would fail here.
    EXPECT_EQ(p->rfind(CUIUtility::s_Sprite_Battle_Dir, 0), 0u) << *p;
    EXPECT_TRUE(p->ends_with(".prefab")) << *p;
  }
  EXPECT_EQ(CUIUtility::s_iconRes_Camp1, "Vantui/Sprite/Dynamic/TeamIcon/01");
  EXPECT_EQ(CUIUtility::s_iconRes_Camp5, "Vantui/Sprite/Dynamic/TeamIcon/05");
  EXPECT_EQ(CUIUtility::s_WuJunSelf_CircleIcon.size(), 5u);
  EXPECT_TRUE(CUIUtility::s_heroSceneBgPath.starts_with("UIScene_"));
  for (const auto* colours : {&CUIUtility::campColor, &CUIUtility::s_Text_SkillName_And_HurtValue_Color,
                              &CUIUtility::s_Text_Total_Damage_Text_Outline_Color})
    EXPECT_TRUE(colours->size() >= 2 && colours->size() <= 5);
  EXPECT_TRUE(CUIUtility::s_replaceCharList.empty());
  EXPECT_FALSE(CUIUtility::s_gameFontHaHei);
  // The comparison is exact, so the preset has to hold the float quotient 80 / 255 itself; a
  // rounded decimal such as 0.314 would fail.
  EXPECT_EQ(CUIUtility::s_Color_Grey.r, 80.f / 255.f);
  EXPECT_EQ(CUIUtility::s_ui_defaultShaderName, "Sprites/Default");
  EXPECT_EQ(CUIUtility::s_materianlParsKey.size(), 6u);
}

}  // namespace
