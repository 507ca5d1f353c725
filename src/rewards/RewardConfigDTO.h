#pragma once
// One reward row of the reward configuration. The pickers hand out the very row objects the
// configuration holds, so a grant that lowers a row's limits is seen by every later pick.
#include <string>

struct RewardConfigDTO {
  int rewardLevel = 0;
  float bonus = 0;  // money paid by the reward box
  int goldCoin = 0;
  int points = 0;
  int phoneFragment = 0;
  int giftFragment = 0;
  float redPacketMoney = 0;
  std::string fruit;
  int ticket = 0;
  int dayLimit = 0;   // grants left; the row is live while above 0
  int lifeLimit = 0;  // grants left over the row's life; the money pick tests it
  int stage = 0;      // scripted wheel draw number, or sign-in day
  bool doubleCan = false;
  int multipleTimes = 1;
};
