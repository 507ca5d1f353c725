/*
 * Turns event and entrance enumerators into text by using their numeric value as an index into a
 * constant table. Both overloads share one bounds-checked lookup.
 */
#include "rewards/APIstatEvent.h"

#include <array>

#include "rewards/eEntranceType.h"

namespace {
// Order must follow APIstatEvent exactly: play_time is 22 and reads the entry at index 22. An
// array size larger than the list would leave null pointers at the end, which cannot become
// strings.
constexpr std::array<const char*, 25> kEvents{
    "click_lottery_start",  "click_lottery_start_ad", "show_lottery",          "click_lottery_task1",
    "click_lottery_task2",  "click_lottery_task3",    "show_gameloading_page", "show_home_page",
    "click_start",          "show_gameplay",          "show_gamefail",         "show_gamewin",
    "click_reborn_ad",      "click_reborn_coins",     "show_lottery_spin",     "click_addspin",
    "show_Acquireitem",     "click_Acquireitem_ad",   "click_Acquireitem_coins", "click_lottery_entrance",
    "click_cash_entrance",  "click_cashout_btn",      "play_time",             "show_newplayer",
    "click_newplayer"};
constexpr std::array<const char*, 7> kEntrances{"reward_lotteryStart", "reward_addSpin", "reward_AcquireItem",
                                                "reward_reborn",       "pauseHome_AD",   "FailUIClose_AD",
                                                "OpenBoxMoney_AD"};

template <size_t N>
std::string Lookup(const std::array<const char*, N>& table, int v) {
  // With 25 events, 24 gives "click_newplayer" while 25 and -1 give an empty string.
  return v >= 0 && static_cast<size_t>(v) < N ? table[static_cast<size_t>(v)] : "";
}
}  // namespace

std::string ToString(APIstatEvent e) { return Lookup(kEvents, static_cast<int>(e)); }
std::string ToString(eEntranceType e) { return Lookup(kEntrances, static_cast<int>(e)); }
