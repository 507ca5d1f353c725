#pragma once
// A server's user record; nothing creates it in this game.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct UserDTO {
  int64_t userId = 0;
  std::string mobileId;
  std::string userToken;
  int goldCoin = 0;
  float bonus = 0;
  int phoneFragment = 0;
  int giftFragment = 0;
  float redPacketMoney = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserDTO, userId, mobileId, userToken, goldCoin, bonus, phoneFragment,
                                                giftFragment, redPacketMoney)
