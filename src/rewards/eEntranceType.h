#pragma once
// Advertisement entrances: four rewarded, then three full-screen. The name is the host's entrance.
#include <string>

enum class eEntranceType {
  reward_lotteryStart = 0,
  reward_addSpin,
  reward_AcquireItem,
  reward_reborn,
  pauseHome_AD,
  FailUIClose_AD,
  OpenBoxMoney_AD,
};

// "" for a value outside the table.
std::string ToString(eEntranceType e);
