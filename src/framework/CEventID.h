/*
 * Names events by text, so that senders and listeners can share a constant instead of repeating a
 * literal. The text is the identity of an event, and the constant is just a way to reach it. Apart
 * from three constants, the text repeats the constant's name letter for letter, unusual spellings
 * included. Changing a value therefore cuts off any code or data that spells the old text itself,
 * while renaming a constant alone leaves the event the same.
 */
#pragma once
// Framework event names. Only ON_ANDROID_PERMISSION_REQ is used, by the host permission request.

namespace Framework {

// No instance is needed: a static constexpr member is implicitly inline since C++17, so sources
// that include this share it without a separate definition. The members are plain pointers to
// literals, valid for the whole run; compare them by text, since == on two const char* compares
// addresses.
struct CEventID {
  static constexpr const char* ON_UI_FORM_CLOSED = "ON_UI_FORM_CLOSED";
  static constexpr const char* ON_VIDEO_PLAY_END = "ON_VIDEO_PLAY_END";
  static constexpr const char* ON_DECOMPRESS_END = "ON_DECOMPRESS_END";
  // The value lacks the ON_ prefix of its constant, so text built from the constant's name does
  // not match it. The next constant follows the same pattern.
  static constexpr const char* ON_UI_StartFadeIn = "UI_StartFadeIn";
  static constexpr const char* ON_UI_StartFadeOut = "UI_StartFadeOut";
  static constexpr const char* ON_ACHIVE_BTN_CLICK = "ON_ACHIVE_BTN_CLICK";
  static constexpr const char* ON_CampaignClose = "ON_CampaignClose";
  static constexpr const char* SET_CAMPAIGN_REWARD_DOT = "SET_CAMPAIGN_REWARD_DOT";
  static constexpr const char* SET_SECTION_REWARD_DOT = "SET_SECTION_REWARD_DOT";
  static constexpr const char* SET_CAMPAIGN_REFRESH_DOT = "SET_CAMPAIGN_REFRESH_DOT";
  static constexpr const char* ON_LOGIN_LOAD_FINISH = "ON_LOGIN_LOAD_FINISH";
  static constexpr const char* ON_CameraCapture = "ON_CameraCapture";
  static constexpr const char* ON_RECV_CAMPAIGN_SELECTION_DATA = "ON_RECV_CAMPAIGN_SELECTION_DATA";
  static constexpr const char* ON_RECV_MAIL_DATA = "ON_RECV_MAIL_DATA";
  static constexpr const char* ON_GAME_START = "ON_GAME_START";
  static constexpr const char* ON_CHIP_CHANGE = "ON_CHIP_CHANGE";
  static constexpr const char* ON_CHIP_LEVEL_UPDATE = "ON_CHIP_LEVEL_UPDATE";
  static constexpr const char* ON_CHIP_STAR_UPDATE = "ON_CHIP_STAR_UPDATE";
  // This text is also the beginning of ON_HERO_STAR_UPDATE, so listeners must match whole names,
  // not prefixes.
  static constexpr const char* ON_HERO_STAR_UP = "ON_HERO_STAR_UP";
  static constexpr const char* ON_HERO_BREAK_THROUGHT = "ON_HERO_BREAK_THROUGHT";
  static constexpr const char* ON_DNA_FX = "ON_DNA_FX";
  static constexpr const char* ON_HERO_STAR_UPDATE = "ON_HERO_STAR_UPDATE";
  static constexpr const char* ON_ACTOR_SWITCH = "ON_ACTOR_SWITCH";
  static constexpr const char* ON_ITEM_NUM_UPDATE = "ON_ITEM_NUM_UPDATE";
  static constexpr const char* ON_WEEKLY_REWARD_REFRESH = "ON_WEEKLY_REWARD_REFRESH";
  static constexpr const char* ON_CHAT_REP = "ON_CHAT_REP";
  static constexpr const char* WEAPON_CHIP_PANNEL_CLOSE = "WEAPON_CHIP_PANNEL_CLOSE";
  static constexpr const char* SKILL_PANNEL_CLOSE = "SKILL_PANNEL_CLOSE";
  static constexpr const char* ON_CAMPAIGN_CREATE_FINISH = "ON_CAMPAIGN_CREATE_FINISH";
  static constexpr const char* ON_CAMPAIGN_SELECTION_CREATE_FINISH = "ON_CAMPAIGN_SELECTION_CREATE_FINISH";
  static constexpr const char* ON_CAMPAIGN_SWEEP_REP = "ON_CAMPAIGN_SWEEP_REP";
  static constexpr const char* ON_CAMPAIGN_RANK_QUERY_REP = "ON_CAMPAIGN_RANK_QUERY_REP";
  static constexpr const char* ON_CAMPAIGN_BUY_COUNT_REP = "ON_CAMPAIGN_BUY_COUNT_REP";
  static constexpr const char* ON_ACTOR_SWITCH_BEGIN = "ON_ACTOR_SWITCH_BEGIN";
  static constexpr const char* ON_SKILL_RELEASE = "ON_SKILL_RELEASE";
  static constexpr const char* ON_BATTLE_START = "ON_BATTLE_START";
  static constexpr const char* ON_BATTLE_END = "ON_BATTLE_END";
  static constexpr const char* ON_REFRESH_ENEMY_START = "ON_REFRESH_ENEMY_START";
  static constexpr const char* ON_ACTOR_DEATH = "ON_ACTOR_DEATH";
  static constexpr const char* ON_NET_STATE_CHANGE = "ON_NET_STATE_CHANGE";
  static constexpr const char* ON_TASK_UPDATE = "ON_TASK_UPDATE";
  static constexpr const char* ON_CONFIG_LOAD_FNISHI = "ON_CONFIG_LOAD_FNISHI";
  static constexpr const char* ON_STORE_CHARACTER_SELECT = "ON_STORE_CHARACTER_SELECT";
  static constexpr const char* ON_STORE_CHARACTER_VIRTRUL_SELECT = "ON_STORE_CHARACTER_VIRTRUL_SELECT";
  static constexpr const char* ON_CREATE_ROLE = "ON_CREATE_ROLE";
  static constexpr const char* ON_ANDROID_PERMISSION_REQ = "ON_ANDROID_PERMISSION_REQ";
  static constexpr const char* ON_MAX_PLATFORM_ENDE = "ON_MAX_PLATFORM_ENDE";
  static constexpr const char* ON_ACTIVE_USE_CODE = "ON_ACTIVE_USE_CODE";
  // The value is ON_SKILL_CHANGE, without LEADER, so searching event texts for the constant's name
  // does not find this event.
  static constexpr const char* ON_LEADER_SKILL_CHANGE = "ON_SKILL_CHANGE";
  static constexpr const char* ON_GIFT_PANEL_CLOSE = "ON_GIFT_PANEL_CLOSE";
  static constexpr const char* ON_OUT_TOWN_LEVELUP = "ON_OUT_TOWN_LEVELUP";
  static constexpr const char* ON_ACTIVE_REWARD = "ON_ACTIVE_REWARD";
  static constexpr const char* ON_VIP_REWARD = "ON_VIP_REWARD";
  static constexpr const char* ON_HERO_INTERACT = "ON_HERO_INTERACT";
  // The lower-case last letter is part of the value too, and text comparison is case-sensitive.
  static constexpr const char* ON_SYSTEM_NOTICE_PUSh = "ON_SYSTEM_NOTICE_PUSh";
  static constexpr const char* ON_CHAT_MSG_RECV = "ON_CHAT_MSG_RECV";
};

}  // namespace Framework
