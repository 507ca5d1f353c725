#pragma once
// A redeem offer of the server; nothing creates it in this game.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct Redeem {
  int64_t id = 0;
  int needGoldCoin = 0;
  float winBonus = 0;
  int limitCount = 0;
  std::string type;
  bool activated = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Redeem, id, needGoldCoin, winBonus, limitCount, type, activated)
