/*
 * Gathers helpers and shared constants for UI code, all static, so no object is needed to use
 * them. A few constants steer the helpers: s_materianlParsKey fixes which material properties the
 * mask functions carry over, and s_ui_defaultShaderName decides whether a template's material
 * counts as special. The coordinate helpers chain from world to screen to canvas, and GetScale
 * builds on GetViewSize. Object and camera pointers may be null in most helpers, but materials and
 * forms come in by reference and must exist.
 */
#pragma once
// Static UI helpers: layers of shown and hidden forms, screen and canvas coordinates, the size of a
// form's canvas, and small conveniences the screens share.
#include <memory>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

// A forward declaration is enough because forms appear here only as pointers and references; code
// that reads a form's members needs the full header.
class CUIForm;

// The strings and lists are inline objects, built once at program start and shared by all files
// that include this header. They are built from top to bottom, so a constant made from another has
// to stand below it.
class CUIUtility {
 public:
  static constexpr int c_hideLayer = 31;
  static constexpr int c_uiLayer = 5;
  static constexpr int c_defaultLayer = 0;
  static constexpr int c_UIBottomBg = 18;
  // GetViewSize and GetScale do not read this base size; they take the reference resolution from
  // the scaler and the form, so a change here leaves them as they are.
  static constexpr int c_formBaseWidth = 960;
  static constexpr int c_formBaseHeight = 640;
  static constexpr float c_floatEqualPrecision = 0.001f;
  // The folder constants end in a slash, so a relative path is appended without one.
  static inline const std::string s_Form_Battle_Dir = "Vantui/Form/Battle/";
  static inline const std::string s_Form_System_Dir = "Vantui/Form/System/";
  static inline const std::string s_Form_Common_Dir = "Vantui/Form/Common/";
  static inline const std::string s_Form_Part_Dir = "Vantui/Form/Part/";
  static inline const std::string s_Sprite_Battle_Dir = "Vantui/Sprite/Battle/";
  static inline const std::string s_Sprite_System_Dir = "Vantui/Sprite/System/";
  static inline const std::string s_Sprite_Common_Dir = "Vantui/Sprite/Common/";
  // SetGenderImageSprite puts this in front of its icon path through the {0} placeholder.
  static inline const std::string s_Sprite_Dynamic_Dir = "Vantui/Sprite/Dynamic/";
  static inline const std::string s_Sprite_Dynamic_Quality_Dir = "Vantui/Sprite/Dynamic/Quality/";
  // The tint SetImageGrey applies: 80 / 255 is about 0.314 in each colour channel, at full alpha.
  static inline const engine::Color s_Color_Grey{80.f / 255.f, 80.f / 255.f, 80.f / 255.f, 1.f};
  // SetImageSprite compares shader names with this: a template material using this shader is
  // treated as ordinary and is not copied to the image.
  static inline const std::string s_ui_defaultShaderName = "Sprites/Default";
  // Position in this list is the only link between a value and its property, because
  // GetMaterailMaskPars returns bare floats and SetMaterailMaskPars writes them back by index. A
  // new key extends both functions at once, but float lists read under another order would land on
  // the wrong properties.
  static inline const std::vector<std::string> s_materianlParsKey = {
      "_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask", "_ColorMask"};
  // Folders, scene names, colours and icons of the screens this UI framework was first written for;
  // kept with the framework, read by nothing of this game.
  static inline const std::vector<engine::Color> campColor = {engine::Color{78 / 255.f, 178 / 255.f, 255 / 255.f, 1.f}, engine::Color{255 / 255.f, 80 / 255.f, 80 / 255.f, 1.f}, engine::Color{200 / 255.f, 200 / 255.f, 200 / 255.f, 1.f}};
  // The folders from here on spell out their full path instead of building on the constants above,
  // so renaming a root folder means editing each entry.
  static inline const std::string s_Form_Activity_Dir = "Vantui/Form/Activity/";
  static inline const std::string s_Form_Lobby_Dir = "Vantui/Form/Lobby/";
  static inline const std::string s_Sprite_Activity_Dir = "Vantui/Sprite/Activity/";
  static inline const std::string s_Sprite_HeroInfo_Dir = "Vantui/Sprite/HeroInfo/";
  static inline const std::string s_Sprite_Invite_Tag_Dir = "Vantui/Sprite/Invite/Tag/";
  static inline const std::string s_Animation3D_Dir = "Vantui/Animation/3D/";
  static inline const std::string s_Particle_Dir = "Vantui/Particle/";
  // The BgPath constants are bare scene names with no folder or extension, unlike the folder
  // prefixes around them.
  static inline const std::string s_heroSceneBgPath = "UIScene_HeroInfo";
  static inline const std::string s_heroSkinNewSceneBgPath = "UIScene_HeroSkinNew";
  static inline const std::string s_heroSelectBgPath = "UIScene_HeroSelect";
  static inline const std::string s_recommendHeroInfoBgPath = "UIScene_RecommendHeroInfo";
  static inline const std::string s_lotterySceneBgPath = "UIScene_Lottery";
  static inline const std::string s_battleResultBgPath = "UIScene_BattleResult";
  static inline const std::string s_Sprite_Dynamic_Icon_Dir = "Vantui/Sprite/Dynamic/Icon/";
  static inline const std::string s_Sprite_Dynamic_BustHero_Dir = "Vantui/Sprite/Dynamic/BustHero/";
  static inline const std::string s_Sprite_Dynamic_BustCircle_Dir = "Vantui/Sprite/Dynamic/BustCircle/";
  static inline const std::string s_Sprite_Dynamic_BustCircleSmall_Dir = "Vantui/Sprite/Dynamic/BustCircleSmall/";
  static inline const std::string s_Sprite_Dynamic_BustHeroLarge_Dir = "Vantui/Sprite/Dynamic/BustHeroLarge/";
  static inline const std::string s_Sprite_Dynamic_ActivityPve_Dir = "Vantui/Sprite/Dynamic/ActivityPve/";
  static inline const std::string s_Sprite_Dynamic_FucUnlock_Dir = "Vantui/Sprite/Dynamic/FucUnlock/";
  static inline const std::string s_Sprite_Dynamic_Dialog_Dir = "Vantui/Sprite/Dynamic/Dialog/";
  static inline const std::string s_Sprite_Dynamic_Dialog_Dir_Head = "Vantui/Sprite/Dynamic/Dialog/Dir/Head/";
  static inline const std::string s_Sprite_Dynamic_Dialog_Dir_Portrait = "Vantui/Sprite/Dynamic/Dialog/Dir/Portrait/";
  static inline const std::string s_Sprite_Dynamic_Map_Dir = "Vantui/Sprite/Dynamic/Map/";
  static inline const std::string s_Sprite_Dynamic_Talent_Dir = "Vantui/Sprite/Dynamic/Talent/";
  static inline const std::string s_Sprite_Dynamic_Adventure_Dir = "Vantui/Sprite/Dynamic/Adventure/";
  static inline const std::string s_Sprite_Dynamic_Task_Dir = "Vantui/Sprite/Dynamic/Task/";
  static inline const std::string s_Sprite_Dynamic_Skill_Dir = "Vantui/Sprite/Dynamic/Skill/";
  static inline const std::string s_Sprite_Dynamic_PvPTitle_Dir = "Vantui/Sprite/Dynamic/PvPTitle/";
  static inline const std::string s_Sprite_Dynamic_GuildHead_Dir = "Vantui/Sprite/Dynamic/GuildHead/";
  static inline const std::string s_Sprite_Dynamic_Guild_Dir = "Vantui/Sprite/Dynamic/Guild/";
  static inline const std::string s_Sprite_Dynamic_Profession_Dir = "Vantui/Sprite/Dynamic/Profession/";
  static inline const std::string s_Sprite_Dynamic_Pvp_Settle_Dir = "Vantui/Sprite/Dynamic/Pvp/Settle/";
  static inline const std::string s_Sprite_Dynamic_Pvp_Happy_Dir = "Vantui/Sprite/Dynamic/Pvp/Happy/";
  static inline const std::string s_Sprite_Dynamic_Pvp_Settle_Large_Dir = "Vantui/Sprite/Dynamic/Pvp/Settle/Large/";
  static inline const std::string s_Sprite_Dynamic_Purchase_Dir = "Vantui/Sprite/Dynamic/Purchase/";
  static inline const std::string s_Sprite_Dynamic_BustPlayer_Dir = "Vantui/Sprite/Dynamic/BustPlayer/";
  static inline const std::string s_Sprite_Dynamic_AddedSkill_Dir = "Vantui/Sprite/Dynamic/AddedSkill/";
  static inline const std::string s_Sprite_Dynamic_Proficiency_Dir = "Vantui/Sprite/Dynamic/Proficiency/";
  static inline const std::string s_Sprite_Dynamic_PvpEntry_Dir = "Vantui/Sprite/Dynamic/PvpEntry/";
  static inline const std::string s_Sprite_Dynamic_SkinQuality_Dir = "Vantui/Sprite/Dynamic/SkinQuality/";
  static inline const std::string s_Sprite_Dynamic_ExperienceCard_Dir = "Vantui/Sprite/Dynamic/ExperienceCard/";
  static inline const std::string s_Sprite_Dynamic_PvpAchievementShare_Dir = "Vantui/Sprite/Dynamic/PvpAchievementShare/";
  static inline const std::string s_Sprite_Dynamic_UnionBattleBaner_Dir = "Vantui/Sprite/Dynamic/UnionBattleBaner/";
  static inline const std::string s_Sprite_Dynamic_Nobe_Dir = "Vantui/Sprite/Dynamic/Nobe/";
  static inline const std::string s_Sprite_Dynamic_Newbie_Dir = "Vantui/Sprite/Dynamic/Newbie/";
  static inline const std::string s_Sprite_Dynamic_NewbieBannerGuide_Dir = "Vantui/Sprite/Dynamic/NewbieBannerGuide/";
  static inline const std::string s_Sprite_Dynamic_SkinFeature_Dir = "Vantui/Sprite/Dynamic/SkinFeature/";
  static inline const std::string s_Sprite_Dynamic_Signal_Dir = "Vantui/Sprite/Dynamic/Signal/";
  static inline const std::string s_Sprite_Dynamic_Mall_Dir = "Vantui/Sprite/Dynamic/Mall/";
  static inline const std::string s_Sprite_Dynamic_LBS_Dir = "Vantui/Sprite/Dynamic/LBS/";
  static inline const std::string s_Sprite_Dynamic_KillSkinView_Dir = "Vantui/Sprite/Dynamic/KillSkinView/";
  static inline const std::string s_Sprite_Dynamic_KillSkin_Dir = "Vantui/Sprite/Dynamic/KillSkin/";
  static inline const std::string s_Sprite_Dynamic_CustomCompetition_Dir = "Vantui/Sprite/Dynamic/CustomCompetition/";
  static inline const std::string s_Sprite_Dynamic_GiftSkinView_Dir = "Vantui/Sprite/Dynamic/GiftSkinView/";
  static inline const std::string s_Sprite_Dynamic_Ladder_Dir = "Vantui/Sprite/Dynamic/Ladder/";
  static inline const std::string s_Sprite_Dynamic_BranchRoad_Dir = "Vantui/Sprite/Dynamic/BranchRoad/";
  static inline const std::string s_Sprite_Dynamic_HeroHeadFrame_Dir = "Vantui/Sprite/Dynamic/HeroHeadFrame/";
  static inline const std::string s_Sprite_Dynamic_TeamIcon_Dir = "Vantui/Sprite/Dynamic/TeamIcon/";
  static inline const std::string s_Sprite_Dynamic_TeamIconBg_Dir = "Vantui/Sprite/Dynamic/TeamIconBg/";
  static inline const std::string s_Sprite_Dynamic_TeamIcon2_Dir = "Vantui/Sprite/Dynamic/TeamIcon2/";
  static inline const std::string s_Sprite_System_Equip_Dir = "Vantui/Sprite/System/Equip/";
  static inline const std::string s_Sprite_System_BattleEquip_Dir = "Vantui/Sprite/System/BattleEquip/";
  static inline const std::string s_Sprite_System_Honor_Dir = "Vantui/Sprite/System/Honor/";
  static inline const std::string s_Sprite_System_HeroSelect_Dir = "Vantui/Sprite/System/HeroSelect/";
  static inline const std::string s_Sprite_System_Qualifying_Dir = "Vantui/Sprite/System/Qualifying/";
  static inline const std::string s_Sprite_System_Burn_Dir = "Vantui/Sprite/System/Burn/";
  static inline const std::string s_Sprite_System_Mall_Dir = "Vantui/Sprite/System/Mall/";
  static inline const std::string s_Sprite_System_ShareUI_Dir = "Vantui/Sprite/System/ShareUI/";
  static inline const std::string s_Sprite_System_Lobby_Dir = "Vantui/Sprite/System/Lobby/";
  static inline const std::string s_Sprite_System_Wifi_Dir = "Vantui/Sprite/System/Wifi/";
  static inline const std::string s_Sprite_System_Settlement_Dir = "Vantui/Sprite/System/Settlement/";
  static inline const std::string s_Sprite_System_GiftCenter_Dir = "Vantui/Sprite/System/GiftCenter/";
  // Ends in a slash like the _Dir constants, so it is a prefix and not a finished path.
  static inline const std::string s_Sprite_System_Guild_RedEnvelope = "Vantui/Sprite/System/Guild/RedEnvelope/";
  static inline const std::string s_battleSignalPrefabDir = "Vantui/Form/Battle/Signal/";
  static inline const std::string s_Form_Part_GiftSkin_Dir = "Vantui/Form/Part/GiftSkin/";
  // Needs s_Sprite_Battle_Dir to be built first, which its place higher up ensures. The result is
  // Vantui/Sprite/Battle/Voice/Voice_On.prefab, a complete path with its extension.
  static inline const std::string s_voiceIcon_path = s_Sprite_Battle_Dir + "Voice/Voice_On.prefab";
  static inline const std::string s_no_voiceIcon_path = s_Sprite_Battle_Dir + "Voice/Voice_Off.prefab";
  static inline const std::string s_microphone_path = s_Sprite_Battle_Dir + "Voice/Microphone_On.prefab";
  static inline const std::string s_no_microphone_path = s_Sprite_Battle_Dir + "Voice/Microphone_Off.prefab";
  // Colour channels are written as 0 to 255 over 255.f; the f keeps the division in float, where
  // whole numbers would mostly give 0. Alpha, the fourth value, is already on the 0 to 1 scale.
  static inline const engine::Color s_Color_White = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Color_White_HalfAlpha = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 0.5f};
  // Alpha is 0 here, so under ordinary alpha blending this white is invisible; s_Color_White is
  // the opaque one.
  static inline const engine::Color s_Color_White_FullAlpha = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 0.f};
  static inline const engine::Color s_Color_GrayShader = engine::Color{0 / 255.f, 0 / 255.f, 0 / 255.f, 1.f};
  static inline const engine::Color s_Color_Full = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Color_DisableGray = engine::Color{127 / 255.f, 127 / 255.f, 127 / 255.f, 1.f};
  static inline const engine::Color s_Color_InCD = engine::Color{76 / 255.f, 76 / 255.f, 76 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_White = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Disable = engine::Color{140 / 255.f, 140 / 255.f, 140 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Vip_Chat_Self = engine::Color{255 / 255.f, 226 / 255.f, 138 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Vip_Chat_Other = engine::Color{255 / 255.f, 195 / 255.f, 90 / 255.f, 1.f};
  // From Full to Low the pink gets paler: green rises from 60 over 122 and 168 to 184, and Low
  // also lowers red to 208. Freeze stands apart as a light blue.
  static inline const engine::Color Intimacy_Full = engine::Color{255 / 255.f, 60 / 255.f, 110 / 255.f, 1.f};
  static inline const engine::Color Intimacy_High = engine::Color{255 / 255.f, 122 / 255.f, 160 / 255.f, 1.f};
  static inline const engine::Color Intimacy_Mid = engine::Color{255 / 255.f, 168 / 255.f, 192 / 255.f, 1.f};
  static inline const engine::Color Intimacy_Low = engine::Color{208 / 255.f, 184 / 255.f, 192 / 255.f, 1.f};
  static inline const engine::Color Intimacy_Freeze = engine::Color{138 / 255.f, 180 / 255.f, 216 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Self = engine::Color{92 / 255.f, 255 / 255.f, 106 / 255.f, 1.f};
  // Equals the first entry of campColor, as Camp_2 equals the second. The copies are independent,
  // so a new camp colour has to be set in that list, here and in the Allies and Enemy pair below.
  static inline const engine::Color s_Text_Color_Camp_1 = engine::Color{78 / 255.f, 178 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Camp_2 = engine::Color{255 / 255.f, 80 / 255.f, 80 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_CommonGray = engine::Color{160 / 255.f, 160 / 255.f, 160 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_MyHeroName = engine::Color{246 / 255.f, 226 / 255.f, 122 / 255.f, 1.f};
  static inline const engine::Color s_Text_OutLineColor_MyHeroName = engine::Color{58 / 255.f, 42 / 255.f, 0 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Self_WuJun = engine::Color{92 / 255.f, 255 / 255.f, 106 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Other_WuJun = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_ListElement_Normal = engine::Color{200 / 255.f, 210 / 255.f, 230 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_ListElement_Select = engine::Color{255 / 255.f, 240 / 255.f, 180 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Hero_Name_Active = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Hero_Name_DeActive = engine::Color{122 / 255.f, 122 / 255.f, 122 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Camp_Allies = engine::Color{78 / 255.f, 178 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Camp_Enemy = engine::Color{255 / 255.f, 80 / 255.f, 80 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Blue = engine::Color{60 / 255.f, 160 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Green = engine::Color{60 / 255.f, 220 / 255.f, 80 / 255.f, 1.f};
  // Up repeats s_Text_Color_Green and Donw repeats the red of s_Text_Color_Camp_2, but as separate
  // values that do not follow a change there.
  static inline const engine::Color s_Text_Color_Settle_FightScore_Up = engine::Color{60 / 255.f, 220 / 255.f, 80 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Settle_FightScore_Donw = engine::Color{255 / 255.f, 80 / 255.f, 80 / 255.f, 1.f};
  static inline const engine::Color s_Color_Button_Disable = engine::Color{100 / 255.f, 100 / 255.f, 100 / 255.f, 1.f};
  static inline const engine::Color s_Color_BraveScore_BaojiKedu_On = engine::Color{255 / 255.f, 210 / 255.f, 74 / 255.f, 1.f};
  static inline const engine::Color s_Color_BraveScore_BaojiKedu_Off = engine::Color{90 / 255.f, 90 / 255.f, 90 / 255.f, 1.f};
  static inline const engine::Color s_Color_EnemyHero_Button_PINK = engine::Color{255 / 255.f, 105 / 255.f, 180 / 255.f, 1.f};
  static inline const engine::Color s_Color_Battery_Low = engine::Color{255 / 255.f, 60 / 255.f, 60 / 255.f, 1.f};
  static inline const engine::Color s_Color_Battery_Mid = engine::Color{255 / 255.f, 200 / 255.f, 60 / 255.f, 1.f};
  static inline const engine::Color s_Color_Battery_High = engine::Color{90 / 255.f, 220 / 255.f, 90 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Hero_Advance = engine::Color{255 / 255.f, 156 / 255.f, 40 / 255.f, 1.f};
  // A path without extension: the TeamIcon folder plus a two-digit number. It does not refer to
  // s_Sprite_Dynamic_TeamIcon_Dir, so moving that folder means changing these five entries too.
  static inline const std::string s_iconRes_Camp1 = "Vantui/Sprite/Dynamic/TeamIcon/01";
  static inline const std::string s_iconRes_Camp2 = "Vantui/Sprite/Dynamic/TeamIcon/02";
  static inline const std::string s_iconRes_Camp3 = "Vantui/Sprite/Dynamic/TeamIcon/03";
  static inline const std::string s_iconRes_Camp4 = "Vantui/Sprite/Dynamic/TeamIcon/04";
  static inline const std::string s_iconRes_Camp5 = "Vantui/Sprite/Dynamic/TeamIcon/05";
  static inline const std::vector<std::string> s_WuJunSelf_CircleIcon = {"Circle_Blue", "Circle_Red", "Circle_Green", "Circle_Yellow", "Circle_Purple"};
  static inline const engine::Color s_Text_Color_Can_Afford = engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f};
  static inline const engine::Color s_Text_Color_Can_Not_Afford = engine::Color{255 / 255.f, 64 / 255.f, 64 / 255.f, 1.f};
  // Empty and const, so a loop over it does nothing and it cannot be filled at run time.
  static inline const std::vector<char16_t> s_replaceCharList = {};
  // A const null pointer: it stays null for the whole run, so it cannot hold a font loaded later
  // and must not be dereferenced.
  static inline const std::shared_ptr<engine::Font> s_gameFontHaHei = nullptr;
  static inline const std::string s_gameFontHaHeiPath = "Vantui/Font/HaHei";
  static inline const std::string s_ui_graySpritePath = "Vantui/Sprite/Common/GraySprite";
  static inline const engine::Vector3 s_vector3_One = {1, 1, 1};
  // Valid indices are 0 to 3, for orange, blue, white and purple. Indexing a vector with [] is not
  // range-checked, so the caller has to keep its number within them.
  static inline const std::vector<engine::Color> s_Text_Skill_HurtType_Color = {engine::Color{255 / 255.f, 122 / 255.f, 60 / 255.f, 1.f}, engine::Color{60 / 255.f, 160 / 255.f, 255 / 255.f, 1.f}, engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f}, engine::Color{180 / 255.f, 90 / 255.f, 255 / 255.f, 1.f}};
  static inline const std::vector<engine::Color> s_Text_SkillName_And_HurtValue_Color = {engine::Color{255 / 255.f, 226 / 255.f, 138 / 255.f, 1.f}, engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f}};
  // Has five entries, like the value and outline lists below, so one index from 0 to 4 fits all
  // three. The text and value lists hold the same colours, from white over yellow and orange to
  // red; a sixth step would need an entry in each list.
  static inline const std::vector<engine::Color> s_Text_Total_Damage_Text_Color = {engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f}, engine::Color{255 / 255.f, 226 / 255.f, 138 / 255.f, 1.f}, engine::Color{255 / 255.f, 180 / 255.f, 60 / 255.f, 1.f}, engine::Color{255 / 255.f, 122 / 255.f, 60 / 255.f, 1.f}, engine::Color{255 / 255.f, 60 / 255.f, 60 / 255.f, 1.f}};
  static inline const std::vector<engine::Color> s_Text_Total_Damage_Value_Color = {engine::Color{255 / 255.f, 255 / 255.f, 255 / 255.f, 1.f}, engine::Color{255 / 255.f, 226 / 255.f, 138 / 255.f, 1.f}, engine::Color{255 / 255.f, 180 / 255.f, 60 / 255.f, 1.f}, engine::Color{255 / 255.f, 122 / 255.f, 60 / 255.f, 1.f}, engine::Color{255 / 255.f, 60 / 255.f, 60 / 255.f, 1.f}};
  static inline const std::vector<engine::Color> s_Text_Total_Damage_Text_Outline_Color = {engine::Color{32 / 255.f, 32 / 255.f, 32 / 255.f, 1.f}, engine::Color{58 / 255.f, 42 / 255.f, 0 / 255.f, 1.f}, engine::Color{74 / 255.f, 40 / 255.f, 0 / 255.f, 1.f}, engine::Color{74 / 255.f, 24 / 255.f, 0 / 255.f, 1.f}, engine::Color{74 / 255.f, 0 / 255.f, 0 / 255.f, 1.f}};

  // Measures nothing: the result is zero by zero for any arguments, so a layout cannot be sized
  // with it.
  static engine::Vector2 GetFixedTextSize(const std::string&, const std::string&, float) { return {0, 0}; }

  // T does not appear in the parameters, so it has to be named at the call. A null object gives
  // null.
  template <class T>
  static T* GetComponentInChildren(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }
  // Appends every T of the subtree (the object's own first, then each child's subtree in order).
  template <class T>
  static void GetComponentsInChildren(engine::GameObject* go, std::vector<T*>& out) {
    // The vector is not cleared, because the recursion below passes the same one down and clearing
    // it would lose the parents' matches. A caller that reuses a vector clears it first. A null
    // object adds nothing.
    if (!go) return;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
    for (engine::Transform* ch : go->transform()->children()) GetComponentsInChildren<T>(ch->gameObject(), out);
  }

  template <class... A>
  static std::string StringReplace(const std::string& format, A&&... values) {
    // Fills numbered placeholders: {0}icon with the value Vantui/ becomes Vantui/icon.
    return engine::Format(format, std::forward<A>(values)...);
  }

  // Without a camera nothing is projected: the screen coordinates and z come back as they are.
  static engine::Vector3 ScreenToWorldPoint(engine::Camera* camera, engine::Vector2 screenPoint, float z);
  // The depth is dropped, so the result alone does not lead back to the world point. Without a
  // camera it is simply the x and y of worldPoint.
  static engine::Vector2 WorldToScreenPoint(engine::Camera* camera, engine::Vector3 worldPoint);
  // Covers the object itself and all levels below it. The earlier layers are not kept, so a
  // subtree with mixed layers cannot be restored by a second call.
  static void SetGameObjectLayer(engine::GameObject* go, int layer);
  // The lower bound is tested first, which matters if min is above max: in the range 5 to 1, a
  // value of 3 gives 5 and 7 gives 1. A NaN fails both tests and comes back unchanged.
  static float ValueInRange(float value, float min, float max);
  // Gives the object, while detached, its old local scale as world scale, then reattaches it. It
  // leaves its parent for a moment, so do not call this while looping over the parent's children.
  static void ResetUIScale(engine::GameObject* go);
  // Drops control characters, pictographs, vertical bars and markup tags from a UTF-8 text.
  static std::string RemoveEmoji(const std::string& text);
  // Replaces the whole tint. Switching grey off sets opaque white, so a colour or alpha set
  // earlier is not restored.
  static void SetImageGrey(engine::Graphic* graphic, bool isSetGrey);
  // The six stencil and colour-mask values of `material`, in the order of s_materianlParsKey.
  static std::vector<float> GetMaterailMaskPars(const engine::Material& material);
  // Writes them back; missing values leave their properties alone.
  static void SetMaterailMaskPars(const std::vector<float>& values, engine::Material& material);
  // The image takes the sprite of the template object's sprite renderer; with isShowSpecMatrial
  // also a copy of a special material, keeping the image's stencil masking.
  static void SetImageSprite(engine::Image* image, engine::GameObject* prefab, bool isShowSpecMatrial);
  // Sprites by path of the earlier screens: there are none here, so this does nothing.
  static void SetImageSprite(engine::Image* image, const std::string& path, CUIForm* form, bool loadSync,
                             bool needCached, bool unloadBelongedAssetBundleAfterLoaded, bool isShowSpecMatrial);
  // 1 picks the boy icon and 2 the girl icon; other values return before a path is built. The path
  // goes to the overload above that does nothing, so the image keeps its sprite.
  static void SetGenderImageSprite(engine::Image* image, uint8_t gender);
  // Draws the image in grey, keeping its stencil masking.
  static void SetImageGrayMatrial(engine::Image* image);
  static void SetObjImage(engine::Transform* transform, const std::string& path, CUIForm* form);
  // Searches upwards starting with t itself, so with nested forms the innermost one wins. Returns
  // null if t is null or no form is found up to the root.
  static CUIForm* GetFormScript(engine::Transform* t);

  // Writes and saves only when the stored value would change. Setting 0 for a missing key stores
  // nothing, so the key stays absent, though reading it gives 0 either way.
  static void SetIntValueToPlayerPrefeb(const std::string& key, int value);
  static int GetIntValueToPlayerPrefeb(const std::string& key);
  // A missing key reads as the getter's default, so setting that default under a new key stores
  // nothing.
  static void SetStringValueToPlayerPrefeb(const std::string& key, const std::string& value);
  static std::string GetStringValueToPlayerPrefeb(const std::string& key);

  // The tolerance is absolute and so suits values of moderate size: above 16384 neighbouring
  // floats already lie about 0.002 apart, and only equal values pass.
  static bool Approximately(float a, float b) { return std::abs(a - b) < c_floatEqualPrecision; }
  // Switches the direct children only; the parent and deeper levels keep their own setting.
  static void ActiveChilds(engine::Transform* parent, bool active);

  // Projects with mainCam to the screen, then places that point on the canvas with uiCam, so the
  // depth of worldPoint is lost. Without mainCam, worldPoint is returned unconverted.
  static engine::Vector3 World_To_Vantui_WorldPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                    engine::Vector3 worldPoint, engine::RectTransform* canvasRect);
  // On failure this logs an error and returns (0, 0, 0), which the caller cannot tell from a real
  // result at the origin.
  static engine::Vector3 Screen_To_Vantui_WorldPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                     engine::RectTransform* canvasRect);
  // Takes the same two steps as World_To_Vantui_WorldPoint, but the result is in the local space
  // of canvasRect. Without mainCam it is the unconverted x and y of worldPoint.
  static engine::Vector2 World_To_Vantui_LocalPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                    engine::Vector3 worldPoint, engine::RectTransform* canvasRect);
  // A failure returns (0, 0), which is also the origin of the rectangle's own space, so the log
  // entry is the only sign of it.
  static engine::Vector2 Screen_To_Vantui_LocalPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                     engine::RectTransform* canvasRect);
  // The screen size divided by the scale factor that the scaler's match mode picks, so it is in
  // reference units and keeps the screen's proportions. In scale modes other than
  // ScaleWithScreenSize the screen plays no part and the reference resolution is returned.
  static engine::Vector2 GetViewSize(const CUIForm& form);
  // A view of 1200x640 with a form reference of 960x640 gives 1.25 by 1. The divisor is the form's
  // own m_referenceResolution, not the scaler's, and neither side of it may be 0.
  static engine::Vector2 GetScale(const CUIForm& form);

 private:
  // What RemoveEmoji takes out: code units 0 to 25, the pictographs U+1F300 to U+1F6FF, the
  // vertical bar and markup tags.
  static inline const std::string s_regexEmoji =
      R"([\u0000-\u0019]|\ud83c[\udf00-\udfff]|\ud83d[\udc00-\udeff]|\ud83d[\ude80-\udeff]|\u007c|<[^>]*>)";
};
