#pragma once
// The whole reward configuration: its rows, the scenes that use them and the caps on money and
// fragments. Read from and written to JSON by field name; fields missing from the text keep their
// defaults, and a record or list the text leaves null stays empty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/FruitLimit.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/RewardSceneDTO.h"

struct UserRewardConfigDTO {
  float bonusCashOutLimit = 0;
  float redPacketCashOutLimit = 0;
  int goldCoinGeneralLimit = 0;
  float bonusGeneralLimit = 0;       // money row only while bonus + balance stays below it
  int phoneFragmentGeneralLimit = 0;  // phone fragments only while row + held stays below it
  int giftFragmentGeneralLimit = 0;   // gift fragments, likewise
  float redPacketGeneralLimit = 0;
  std::optional<FruitLimit> fruitLimit;
  std::vector<std::shared_ptr<RewardConfigDTO>> configList;
  std::vector<RewardSceneDTO> sceneList;

  // Nothing (and the reason in *error) for text that is not JSON of this record. The reason never
  // quotes the text: it is the player's reward data.
  static std::optional<UserRewardConfigDTO> FromJson(const std::string& text, std::string* error = nullptr);
  // Every field in declaration order, compact.
  std::string ToJson() const;
};
