/*
 * Converts the reply record to and from JSON through the from_json and to_json hooks that nlohmann
 * finds by argument type. A field that is missing or null leaves the record's current value alone,
 * while one of the wrong kind throws out of from_json.
 */
#include "rewards/UserRewardRecordSuccessDTO.h"

namespace {
template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

void from_json(const nlohmann::json& j, UserRewardRecordSuccessDTO& r) {
  // An empty array gives a list with no ids; null or no key leaves the optional as it was.
  if (auto it = j.find("succRequestIdList"); it != j.end() && !it->is_null())
    r.succRequestIdList = it->get<std::vector<int>>();
  Read(j, "goldCoin", r.goldCoin);
  Read(j, "bonus", r.bonus);
  Read(j, "points", r.points);
  Read(j, "phoneFragment", r.phoneFragment);
  Read(j, "giftFragment", r.giftFragment);
  Read(j, "redPacketMoney", r.redPacketMoney);
  Read(j, "addGoldCoin", r.addGoldCoin);
}

void to_json(nlohmann::json& j, const UserRewardRecordSuccessDTO& r) {
  j = nlohmann::json{{"succRequestIdList", nullptr}, {"goldCoin", r.goldCoin},   {"bonus", r.bonus},
                     {"points", r.points},           {"phoneFragment", r.phoneFragment},
                     {"giftFragment", r.giftFragment}, {"redPacketMoney", r.redPacketMoney},
                     {"addGoldCoin", r.addGoldCoin}};
  // Without a list the null set above stays.
  if (r.succRequestIdList) j["succRequestIdList"] = *r.succRequestIdList;
}
