#pragma once
// Analytics event names; the name of an enumerator is the text the host receives.
#include <string>

enum class APIstatEvent {
  click_lottery_start = 0,
  click_lottery_start_ad,
  show_lottery,
  click_lottery_task1,
  click_lottery_task2,
  click_lottery_task3,
  show_gameloading_page,
  show_home_page,
  click_start,
  show_gameplay,
  show_gamefail,
  show_gamewin,
  click_reborn_ad,
  click_reborn_coins,
  show_lottery_spin,
  click_addspin,
  show_Acquireitem,
  click_Acquireitem_ad,
  click_Acquireitem_coins,
  click_lottery_entrance,
  click_cash_entrance,
  click_cashout_btn,
  play_time,
  show_newplayer,
  click_newplayer,
};

// "" for a value outside the table.
std::string ToString(APIstatEvent e);
