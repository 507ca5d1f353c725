#pragma once
// The reward-report request record, filled from the reported row and posted as JSON when the
// settings name a report server (the shipped game names none).
#include <nlohmann/json.hpp>

struct UserRewardRecordForm {
  int rewardLevel = 0;
  float bonus = 0;
  int goldCoin = 0;
  int points = 0;
  int phoneFragment = 0;
  int giftFragment = 0;
  float redPacketMoney = 0;
  bool needDouble = false;
  int multipleTimes = 1;
  int requestId = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserRewardRecordForm, rewardLevel, bonus, goldCoin, points, phoneFragment,
                                                giftFragment, redPacketMoney, needDouble, multipleTimes, requestId)
