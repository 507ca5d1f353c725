/*
 * Turns the reward configuration into JSON text and back. FromJson parses the text, then fills a
 * local record through the Read helpers, which throw on a value of the wrong kind or range; one
 * catch turns such a throw into an empty result, so a caller gets a whole record or none. ToJson
 * writes the same field names through WriteRow and WriteFruit. A name changed on one side must be
 * changed on the other, or that field falls back to its default on reading.
 */
#include "rewards/UserRewardConfigDTO.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A float written as the shortest text that reads back as the same float ("0.5", not
// "0.5000000000000001"), so the stored text stays the numbers the configuration was written with.
double ShortestFloat(float f) {
  // The text of 0.1f is "0.1", which strtod reads as the double 0.1; widening the float directly
  // would give 0.10000000149011612. The last byte of the buffer is held back for the terminator,
  // since to_chars writes none.
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return f;
  *ptr = '\0';
  return std::strtod(buf, nullptr);
}

// Numbers go through double and are range-checked, so an out-of-range value refuses the text
// instead of overflowing a cast.
int IntOf(const Json& v, const std::string& name) {
  const double d = v.is_number() ? v.get<double>() : std::nan("");
  // Written as a negated range test so that the NaN used for a non-number fails it too; d <
  // INT_MIN || d > INT_MAX would let NaN through to the cast.
  if (!(d >= INT_MIN && d <= INT_MAX)) throw std::invalid_argument(name + " is not a whole number in range");
  return static_cast<int>(d);
}

float FloatOf(const Json& v, const std::string& name) {
  const double d = v.is_number() ? v.get<double>() : std::nan("");
  // The bound lies just below the largest float, about 3.4e38, so the cast cannot overflow: 1e39
  // is refused here.
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw std::invalid_argument(name + " is not a number in range");
  return static_cast<float>(d);
}

// Reads a present, non-null field; a value of the wrong kind throws, which refuses the whole text.
template <class T>
void Read(const Json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, float>) {
    out = FloatOf(*it, name);
  } else if constexpr (std::is_same_v<T, int>) {
    out = IntOf(*it, name);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    if (!it->is_array()) throw std::invalid_argument(std::string(name) + " is not a list");
    // A list in the text replaces the default instead of adding to it.
    out.clear();
    for (const auto& e : *it) out.push_back(IntOf(e, name));
  } else {
    out = it->template get<T>();
  }
}

const Json& ObjectOrThrow(const Json& j, const std::string& what) {
  if (!j.is_object()) throw std::invalid_argument(what + " is not an object");
  return j;
}

template <class F>
void ReadList(const Json& j, const char* name, F&& each) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw std::invalid_argument(std::string(name) + " is not a list");
  // A bad entry throws midway, after earlier ones were already handed to the callback; FromJson
  // then drops the whole record.
  for (const auto& e : *it) each(ObjectOrThrow(e, std::string(name) + " entry"));
}

// One list of names drives both ReadFruit and WriteFruit: each name is at once a FruitLimit member
// and its JSON key, so a fruit added here is both read and written.
#define TM_FRUIT_FIELDS(X)                                                                                   \
  X(orange) X(grape) X(watermelon) X(strawberry) X(lemon) X(banana) X(apple) X(kiwifruit) X(papaya) X(pumpkin) \
  X(eggplant) X(avocado) X(pepper) X(carambola) X(pineapple) X(carrot) X(pear) X(corn) X(mango) X(durian)    \
  X(pitaya) X(cabbage) X(blueberry) X(litchi)

FruitLimit ReadFruit(const Json& j) {
  FruitLimit f;
#define TM_READ(name) Read(j, #name, f.name);
  TM_FRUIT_FIELDS(TM_READ)
#undef TM_READ
  return f;
}

Json WriteFruit(const FruitLimit& f) {
  Json j = Json::object();
#define TM_WRITE(name) j[#name] = f.name;
  TM_FRUIT_FIELDS(TM_WRITE)
#undef TM_WRITE
  return j;
}

// What a row pays is never below 0: a negative amount would take money or fragments away, so it
// refuses the text like any other number out of range.
template <class T>
void ReadAmount(const Json& j, const char* name, T& out) {
  Read(j, name, out);
  if (out < 0) throw std::invalid_argument(std::string(name) + " is a negative amount");
}

// Only what a row pays goes through ReadAmount; rewardLevel, dayLimit and lifeLimit use plain
// Read, so a negative number there is accepted.
RewardConfigDTO ReadRow(const Json& j) {
  RewardConfigDTO r;
  Read(j, "rewardLevel", r.rewardLevel);
  ReadAmount(j, "bonus", r.bonus);
  ReadAmount(j, "goldCoin", r.goldCoin);
  ReadAmount(j, "points", r.points);
  ReadAmount(j, "phoneFragment", r.phoneFragment);
  ReadAmount(j, "giftFragment", r.giftFragment);
  ReadAmount(j, "redPacketMoney", r.redPacketMoney);
  Read(j, "fruit", r.fruit);
  ReadAmount(j, "ticket", r.ticket);
  Read(j, "dayLimit", r.dayLimit);
  Read(j, "lifeLimit", r.lifeLimit);
  Read(j, "stage", r.stage);
  Read(j, "doubleCan", r.doubleCan);
  Read(j, "multipleTimes", r.multipleTimes);
  return r;
}

Json WriteRow(const RewardConfigDTO& r) {
  return Json{{"rewardLevel", r.rewardLevel},
              {"bonus", ShortestFloat(r.bonus)},
              {"goldCoin", r.goldCoin},
              {"points", r.points},
              {"phoneFragment", r.phoneFragment},
              {"giftFragment", r.giftFragment},
              {"redPacketMoney", ShortestFloat(r.redPacketMoney)},
              {"fruit", r.fruit},
              {"ticket", r.ticket},
              {"dayLimit", r.dayLimit},
              {"lifeLimit", r.lifeLimit},
              {"stage", r.stage},
              {"doubleCan", r.doubleCan},
              {"multipleTimes", r.multipleTimes}};
}

}  // namespace

std::optional<UserRewardConfigDTO> UserRewardConfigDTO::FromJson(const std::string& text, std::string* error) {
  // With exceptions switched off, broken text yields a discarded value instead of a throw, so it
  // gets its own reason below.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  try {
    ObjectOrThrow(j, "the configuration");
    UserRewardConfigDTO c;
    Read(j, "bonusCashOutLimit", c.bonusCashOutLimit);
    Read(j, "redPacketCashOutLimit", c.redPacketCashOutLimit);
    Read(j, "goldCoinGeneralLimit", c.goldCoinGeneralLimit);
    Read(j, "bonusGeneralLimit", c.bonusGeneralLimit);
    Read(j, "phoneFragmentGeneralLimit", c.phoneFragmentGeneralLimit);
    Read(j, "giftFragmentGeneralLimit", c.giftFragmentGeneralLimit);
    Read(j, "redPacketGeneralLimit", c.redPacketGeneralLimit);
    // Left null or out, fruitLimit stays disengaged, which is not the same as a FruitLimit holding
    // its defaults.
    if (auto it = j.find("fruitLimit"); it != j.end() && !it->is_null())
      c.fruitLimit = ReadFruit(ObjectOrThrow(*it, "fruitLimit"));
    ReadList(j, "configList", [&](const Json& e) { c.configList.push_back(std::make_shared<RewardConfigDTO>(ReadRow(e))); });
    ReadList(j, "sceneList", [&](const Json& e) {
      RewardSceneDTO s;
      if (auto f = e.find("forScene"); f != e.end() && !f->is_null()) s.forScene = f->get<std::string>();
      Read(e, "rewardLevelList", s.rewardLevelList);
      c.sceneList.push_back(std::move(s));
    });
    return c;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string UserRewardConfigDTO::ToJson() const {
  // Null pointers in configList are left out, so two rows around a null are written as two entries
  // and later positions move down by one.
  Json rows = Json::array();
  for (const auto& r : configList)
    if (r) rows.push_back(WriteRow(*r));
  Json scenes = Json::array();
  for (const auto& s : sceneList)
    scenes.push_back(Json{{"forScene", s.forScene ? Json(*s.forScene) : Json()}, {"rewardLevelList", s.rewardLevelList}});
  // An absent fruitLimit is written as null, which FromJson reads back as absent.
  const Json j{{"bonusCashOutLimit", ShortestFloat(bonusCashOutLimit)},
               {"redPacketCashOutLimit", ShortestFloat(redPacketCashOutLimit)},
               {"goldCoinGeneralLimit", goldCoinGeneralLimit},
               {"bonusGeneralLimit", ShortestFloat(bonusGeneralLimit)},
               {"phoneFragmentGeneralLimit", phoneFragmentGeneralLimit},
               {"giftFragmentGeneralLimit", giftFragmentGeneralLimit},
               {"redPacketGeneralLimit", ShortestFloat(redPacketGeneralLimit)},
               {"fruitLimit", fruitLimit ? WriteFruit(*fruitLimit) : Json()},
               {"configList", rows},
               {"sceneList", scenes}};
  // An indent of -1 puts everything on one line, and the last argument escapes characters outside
  // ASCII.
  return j.dump(-1, ' ', true);
}
