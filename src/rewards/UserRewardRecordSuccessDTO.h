#pragma once
// The decrypted reply to a reward report: the accepted request ids and the player's fragment
// totals after the report. A reply without the id list is told apart from one with an empty list.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

struct UserRewardRecordSuccessDTO {
  std::optional<std::vector<int>> succRequestIdList;
  int goldCoin = 0;
  float bonus = 0;
  int points = 0;
  int phoneFragment = 0;
  int giftFragment = 0;
  float redPacketMoney = 0;
  int addGoldCoin = 0;
};

void from_json(const nlohmann::json& j, UserRewardRecordSuccessDTO& r);
void to_json(nlohmann::json& j, const UserRewardRecordSuccessDTO& r);
