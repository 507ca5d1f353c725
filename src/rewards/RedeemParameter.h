#pragma once
// A redeem request; nothing creates it in this game.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct RedeemParameter {
  std::string email;
  int64_t redeemId = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RedeemParameter, email, redeemId)
