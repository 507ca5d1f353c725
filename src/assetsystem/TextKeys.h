#pragma once
// Every language, text key and text id the game asks the tables for, in one place: the text
// service reads them from here and the shipped-table test checks the tables against them, so a
// text the code starts using cannot ship missing in some language.
#include <array>
#include <string_view>

namespace TextKeys {

struct Language {
  std::string_view name;    // the player's language name, compared exactly
  int languageId;           // its row in t_Language
  std::string_view column;  // its column in t_ParvenselLanguage
};

inline constexpr std::array<Language, 16> kLanguages = {{
    {"Chinese", 1, "Chinese"},       {"English", 2, "English"},         {"Thailand", 3, "Thailand"},
    {"Hindi", 4, "Hindi"},           {"Indonasia", 5, "Indonasia"},     {"Portugunese", 6, "Portugunese"},
    {"Russian", 7, "Russian"},       {"Chinese_tw", 8, "Chinese_tw"},   {"Malay", 9, "Malay"},
    {"Vietnamese", 10, "Vietnamese"}, {"Spanish", 11, "Spanish"},       {"German", 12, "German"},
    {"French", 13, "French"},        {"Japanese", 14, "Japanese"},      {"Korean", 15, "Korean"},
    {"Arabic", 16, "Arabic"},
}};

// The text columns of t_Language (columns 3 to 76), in column order.
inline constexpr std::array<std::string_view, 74> kTextKeys = {
    "phone_spin_phone_2", "phone_spin_air_4", "phone_spin_phone_1", "phone_spin_air_2",
    "phone_spin_phone_10", "phone_spin_air_1", "phone_spin_nobody", "phone_spin_left",
    "phone_checkin_pop", "phone_checkin_pop_airpod", "phone_checkin_pop_iphone", "phone_checkin_pop_tips",
    "phone_mygift", "phone_mygift_iphone", "phone_mygift_air", "phone_mygift_redeemed",
    "phone_mygift_redeem", "phone_getchance", "phone_getpieces", "phone_checkin",
    "phone_rule", "phone_page_title", "phone_page_title_gift", "phone_task_chance_content",
    "phone_task_chance_tips", "phone_task_comlevel_tips", "phone_task_get", "phone_task_get_done",
    "phone_task_chance_video", "phone_task_chance_watch", "phone_spin_video", "phone_spin_pop_iphone",
    "phone_spin_pop_Air", "phone_spin_pop_get", "phone_spin_pop_nobody_title", "phone_spin_pop_nobody_tips",
    "phone_spin_pop_nobody_button", "phone_get_chance_toast", "phone_spinoutof_chance_toast",
    "phone_mygift_redeem_pop_title", "phone_mygift_redeem_pop_1", "phone_mygift_redeem_pop_2",
    "phone_mygift_redeem_pop_3", "phone_rule_content", "home_start", "home_term",
    "home_settings", "settings_title", "game_passpage_tips", "game_passpage_button",
    "nature_game_levels", "nature_game_levels_complete", "game_failpage_title", "game_failpage_adbutton",
    "game_failpage_nothanks", "game_overpage_score", "game_overpage_record", "game_overpage_restart",
    "game_overpage_scorenumber", "coins_page_title", "coins_card_left", "coins_card_name_amazon",
    "coins_card_name_google", "coins_card_redeem_coinshort", "coins_card_redeem_ok", "cash_page_redeem_tips",
    "cash_page_redeem_button", "cash_page_redeem_email_tips", "service_busy_toast",
    "cash_page_redeem_emailsuc_tips", "cash_page_redeem_button_cashshort", "phone_spin_wholephone_1",
    "cash_page_title", "phone_spin_run_button",
};

// Keys whose text is used as a format: each takes exactly {0}. Every other key is shown as it is
// and carries no braces.
inline constexpr std::array<std::string_view, 8> kFormatKeys = {
    "phone_checkin_pop",         // day number
    "phone_checkin_pop_airpod",  // "x" + gift pieces
    "phone_checkin_pop_iphone",  // "x" + phone pieces
    "phone_task_chance_content", // level target
    "phone_task_chance_tips",    // chance count (coloured "x2", or "+1")
    "phone_task_comlevel_tips",  // "*1" / "*10"
    "phone_spin_pop_iphone",     // "x" + phone pieces
    "phone_spin_pop_Air",        // "x" + gift pieces
};

// The keys a template may bind through the key-based localisation component; any other key
// shows nothing there.
inline constexpr std::array<std::string_view, 13> kTemplateKeys = {
    "phone_page_title", "phone_page_title_gift", "phone_task_get_done", "phone_spin_pop_get",
    "phone_spin_pop_nobody_title", "phone_spin_pop_nobody_tips", "phone_spin_pop_nobody_button",
    "phone_mygift_redeem_pop_title", "phone_mygift_redeem_pop_1", "phone_mygift_redeem_pop_2",
    "phone_mygift_redeem_pop_3", "game_failpage_adbutton", "phone_spin_run_button",
};

// Text ids of t_ParvenselLanguage.
namespace TextId {
// Asked for by the game's code.
inline constexpr int Version = 5;             // {0} = app version
inline constexpr int NoChancesToday = 10;
inline constexpr int CashOutAnswer = 11;
inline constexpr int NotEnoughGold = 12;
inline constexpr int RecallEmptyTray = 13;
inline constexpr int LevelTitle = 70;         // {0} = level
inline constexpr int GoldReward = 112;        // followed directly by the amount
inline constexpr int SceneDefault = 135;
inline constexpr int SceneOwned = 136;
inline constexpr int ThemeUnlockLevel = 137;  // {0} = level
inline constexpr int ThemeLockedToast = 142;  // {0} = level
inline constexpr int SceneNoGoldToast = 143;

// Fixed labels that screen templates bind by id.
inline constexpr int Loading = 200;
inline constexpr int Play = 201;
inline constexpr int Settings = 202;
inline constexpr int Music = 203;
inline constexpr int Sound = 204;
inline constexpr int PrivacyPolicy = 205;
inline constexpr int TermsOfUse = 206;
inline constexpr int Paused = 207;
inline constexpr int Continue = 208;
inline constexpr int Restart = 209;
inline constexpr int HowToPlay = 210;
inline constexpr int Home = 211;
inline constexpr int Scenes = 212;
inline constexpr int Themes = 213;
inline constexpr int LevelComplete = 214;
inline constexpr int Next = 215;
inline constexpr int RewardBox = 216;
inline constexpr int Claim = 217;
inline constexpr int OutOfSpace = 218;
inline constexpr int Revive = 219;
inline constexpr int GiveUp = 220;
inline constexpr int GetProp = 221;
inline constexpr int Free = 222;
inline constexpr int Recall = 223;
inline constexpr int AutoFill = 224;
inline constexpr int Shuffle = 225;
inline constexpr int LuckySpin = 226;
inline constexpr int Spin = 227;
inline constexpr int NoThanks = 228;
inline constexpr int Balance = 229;
inline constexpr int CashOutButton = 230;
inline constexpr int ExchangeButton = 231;
inline constexpr int BuySceneQuestion = 232;
inline constexpr int ChangeThemeQuestion = 233;
inline constexpr int Ok = 234;
inline constexpr int Cancel = 235;
inline constexpr int Goals = 236;
inline constexpr int HowToPlayTapTiles = 237;
inline constexpr int HowToPlayMatchThree = 238;
inline constexpr int HowToPlayTrayFull = 239;
inline constexpr int HowToPlayProps = 240;
inline constexpr int Close = 241;
inline constexpr int ClearLog = 330;
inline constexpr int LogTab = 331;
inline constexpr int DumpSearch = 332;
inline constexpr int LuckySpinOffer = 250;
inline constexpr int CashOutNote = 251;
inline constexpr int PhoneResultTitle = 270;
inline constexpr int PhoneResultNote = 271;
inline constexpr int DocumentOnDevice = 380;  // {0} = the document's file
inline constexpr int HowToPlayRecallPage = 381;
inline constexpr int HowToPlayAutoFillPage = 382;
inline constexpr int HowToPlayRearrangePage = 383;
}  // namespace TextId

struct IdUse {
  int id;
  int placeholders;  // {0} .. {n-1}; 0 = shown as it is, no braces
};

inline constexpr std::array<IdUse, 65> kTextIds = {{
    {TextId::Version, 1}, {TextId::NoChancesToday, 0}, {TextId::CashOutAnswer, 0},
    {TextId::NotEnoughGold, 0}, {TextId::RecallEmptyTray, 0}, {TextId::LevelTitle, 1},
    {TextId::GoldReward, 0}, {TextId::SceneDefault, 0}, {TextId::SceneOwned, 0},
    {TextId::ThemeUnlockLevel, 1}, {TextId::ThemeLockedToast, 1}, {TextId::SceneNoGoldToast, 0},
    {TextId::Loading, 0}, {TextId::Play, 0}, {TextId::Settings, 0}, {TextId::Music, 0},
    {TextId::Sound, 0}, {TextId::PrivacyPolicy, 0}, {TextId::TermsOfUse, 0}, {TextId::Paused, 0},
    {TextId::Continue, 0}, {TextId::Restart, 0}, {TextId::HowToPlay, 0}, {TextId::Home, 0},
    {TextId::Scenes, 0}, {TextId::Themes, 0}, {TextId::LevelComplete, 0}, {TextId::Next, 0},
    {TextId::RewardBox, 0}, {TextId::Claim, 0}, {TextId::OutOfSpace, 0}, {TextId::Revive, 0},
    {TextId::GiveUp, 0}, {TextId::GetProp, 0}, {TextId::Free, 0}, {TextId::Recall, 0},
    {TextId::AutoFill, 0}, {TextId::Shuffle, 0}, {TextId::LuckySpin, 0}, {TextId::Spin, 0},
    {TextId::NoThanks, 0}, {TextId::Balance, 0}, {TextId::CashOutButton, 0},
    {TextId::ExchangeButton, 0}, {TextId::BuySceneQuestion, 0}, {TextId::ChangeThemeQuestion, 0},
    {TextId::Ok, 0}, {TextId::Cancel, 0}, {TextId::Goals, 0}, {TextId::HowToPlayTapTiles, 0},
    {TextId::HowToPlayMatchThree, 0}, {TextId::HowToPlayTrayFull, 0}, {TextId::HowToPlayProps, 0},
    {TextId::Close, 0}, {TextId::ClearLog, 0}, {TextId::LogTab, 0}, {TextId::DumpSearch, 0}, {TextId::LuckySpinOffer, 0}, {TextId::CashOutNote, 0},
    {TextId::PhoneResultTitle, 0}, {TextId::PhoneResultNote, 0},
    {TextId::DocumentOnDevice, 1}, {TextId::HowToPlayRecallPage, 0}, {TextId::HowToPlayAutoFillPage, 0},
    {TextId::HowToPlayRearrangePage, 0},
}};

// The exchange-rate pick takes this row when no country matches.
inline constexpr int kFallbackExchangeRateId = 57;

}  // namespace TextKeys
