/*
 * Keeps the player's counters in the preference store and chooses which reward row may be given.
 * Setters write through and then dispatch an event. SaveRewardMap sorts the configuration's rows
 * by scene into RewardMap, and the three row getters look a scene up there and test a candidate
 * against the caps in userRewardConfigDTO. Both members must be filled before a getter can answer,
 * and SaveRewardMap fills only the map. The getters change no balance and no limit; a null result
 * means nothing may be given.
 */
#include "game/PlayerDataManger.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"
#include "framework/EventDispatcher.h"
#include "game/KeyName.h"
#include "rewards/UserRewardConfigDTO.h"
#include "rewards/phone/KeyNameSaverData.h"

namespace {

using engine::Preferences;

void Announce(const char* eventName) { EventDispatcher::Dispatch(eventName, Notification()); }

// The store is written before the event goes out, so a listener that calls the getter sees the new
// value; the notification itself is built without the number. Setting an equal value is announced
// again.
void StoreInt(const char* key, int value, const char* eventName) {
  Preferences::SetInt(key, value);
  Announce(eventName);
}

}  // namespace

PlayerDataManger& PlayerDataManger::Instance() {
  // The hook is installed once, with the object already built. It looks at isDebug on each call,
  // so a later change of the flag takes effect without installing it again.
  static const std::unique_ptr<PlayerDataManger> instance = [] {
    auto made = std::make_unique<PlayerDataManger>();
    // The framework's debug lines follow the player's flag from now on.
    Log::debugEnabled = [] { return PlayerDataManger::Instance().isDebug; };
    return made;
  }();
  return *instance;
}

int PlayerDataManger::GameLevel() const {
  // The repair writes to the store directly instead of through set_GameLevel, so merely reading
  // the level never dispatches ShowLevel.
  if (Preferences::GetInt(KeyName::gameLevel) == 0) Preferences::SetInt(KeyName::gameLevel, 1);
  return Preferences::GetInt(KeyName::gameLevel, 1);
}
void PlayerDataManger::set_GameLevel(int value) { StoreInt(KeyName::gameLevel, value, KeyName::ShowLevel); }

int PlayerDataManger::RecallNumber() const { return Preferences::GetInt(KeyName::RecallNumber); }
void PlayerDataManger::set_RecallNumber(int value) { StoreInt(KeyName::RecallNumber, value, KeyName::RecallChange); }

int PlayerDataManger::AutoFillNumber() const { return Preferences::GetInt(KeyName::AutoFillNumber); }
void PlayerDataManger::set_AutoFillNumber(int value) {
  StoreInt(KeyName::AutoFillNumber, value, KeyName::AutoFillChange);
}

int PlayerDataManger::RearrangeNumber() const { return Preferences::GetInt(KeyName::RearrangeNumber); }
void PlayerDataManger::set_RearrangeNumber(int value) {
  StoreInt(KeyName::RearrangeNumber, value, KeyName::RearrangeChange);
}

int PlayerDataManger::GoldNumber() const { return Preferences::GetInt(KeyName::GoldNumber); }
void PlayerDataManger::set_GoldNumber(int value) { StoreInt(KeyName::GoldNumber, value, KeyName::GoldNumberChange); }

float PlayerDataManger::MoneyNumber() const { return Preferences::GetFloat(KeyName::MoneyNumber); }
void PlayerDataManger::set_MoneyNumber(float value) {
  Preferences::SetFloat(KeyName::MoneyNumber, value);
  Announce(KeyName::MoneyNumberChange);
}

int PlayerDataManger::SceneItemSelectedNum() const { return Preferences::GetInt(KeyName::sceneItemSelectedNum); }
void PlayerDataManger::set_SceneItemSelectedNum(int value) {
  StoreInt(KeyName::sceneItemSelectedNum, value, KeyName::ShowHomeBg);
}

int PlayerDataManger::ThemeItemSelectedNum() const { return Preferences::GetInt(KeyName::ThemeItemSelectedNum); }
void PlayerDataManger::set_ThemeItemSelectedNum(int value) {
  StoreInt(KeyName::ThemeItemSelectedNum, value, KeyName::ThemeItemSelectedNumChange);
}

namespace {

using Row = std::shared_ptr<RewardConfigDTO>;

// Caps are compared in single precision and strictly below, as the stored configurations expect.
bool Below(float amount, float held, float cap) { return amount + held < cap; }

int HeldFragments(const char* key) { return Preferences::GetInt(key); }

// The sum must stay strictly below the cap: with 90 held and a cap of 100, a row of 9 passes and a
// row of 10 does not.
bool PhoneCapHolds(const RewardConfigDTO& r, const UserRewardConfigDTO& c) {
  return Below(static_cast<float>(r.phoneFragment), static_cast<float>(HeldFragments(KeyNameSaverData::AllphoneFragment)),
               static_cast<float>(c.phoneFragmentGeneralLimit));
}
bool GiftCapHolds(const RewardConfigDTO& r, const UserRewardConfigDTO& c) {
  return Below(static_cast<float>(r.giftFragment), static_cast<float>(HeldFragments(KeyNameSaverData::AllgiftFragment)),
               static_cast<float>(c.giftFragmentGeneralLimit));
}

std::string LevelLine(const char* what, int level, int dayLimit) {
  return std::string(what) + std::to_string(level) + "--dayLimit:" + std::to_string(dayLimit);
}

// Goes through the reward levels of the rows in ascending order; for each, the first row that
// `decides` for that level is given when it `fits`, else the next level is tried.
template <class Decides, class Fits>
Row PickByLevel(const std::vector<Row>& rows, Decides decides, Fits fits, const char* line) {
  // A level shared by several rows is listed once per row. Rows of levels 3, 1, 3 give 1, 3, 3,
  // and the second try at 3 finds the same row again, so the repeat changes nothing.
  std::vector<int> levels;
  for (const auto& r : rows) levels.push_back(r->rewardLevel);
  std::sort(levels.begin(), levels.end());
  for (int level : levels) {
    // The search follows the order of the rows, not the sorted levels, so among rows of equal
    // level the earlier one decides. If it does not fit, its later siblings are not tried.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return decides(*r, level); });
    if (it != rows.end() && fits(**it)) {
      Log::Info(LevelLine(line, level, (*it)->dayLimit));
      return *it;
    }
  }
  return nullptr;
}

constexpr const char* kNoSceneRow = "档位表中没有这个场景的奖励";

}  // namespace

void PlayerDataManger::SaveRewardMap(const UserRewardConfigDTO& config) {
  RewardMap.clear();
  for (const auto& scene : config.sceneList) {
    // A scene without a name has no key to be found under, so it is dropped and the others still
    // load.
    if (!scene.forScene) {
      Log::Error("奖励场景没有名字，已跳过");
      continue;
    }
    std::vector<Row> rows;
    // The outer loop runs over the scene's levels, which puts the rows in that order. The rows are
    // shared with the configuration, not copied, so a day limit lowered later shows here too; that
    // is why the getters test dayLimit again.
    for (int level : scene.rewardLevelList)
      for (const auto& r : config.configList)
        if (r && r->rewardLevel == level && r->dayLimit > 0) rows.push_back(r);
    // A scene with no live rows still gets an entry, an empty list. emplace leaves an existing key
    // untouched.
    RewardMap.emplace(*scene.forScene, std::move(rows));
  }
}

// With 95 held and a cap of 100, a level 1 row with a bonus of 5 reaches the cap and is passed
// over, while a level 2 row with a bonus of 4 is given. The error is logged for an unknown scene
// and also when no row fits.
std::shared_ptr<RewardConfigDTO> PlayerDataManger::GetLeveMonyRewardConfig(const std::string& KeyName) {
  auto it = RewardMap.find(KeyName);
  if (it != RewardMap.end() && userRewardConfigDTO) {
    const float money = MoneyNumber();
    const float cap = userRewardConfigDTO->bonusGeneralLimit;
    Row row = PickByLevel(
        it->second,
        [](const RewardConfigDTO& r, int level) { return r.dayLimit > 0 && r.rewardLevel == level && r.lifeLimit > 0; },
        [&](const RewardConfigDTO& r) { return Below(r.bonus, money, cap); }, "获得红包档位：");
    if (row) return row;
  }
  Log::Error(kNoSceneRow);
  return nullptr;
}

// Reward levels play no part here. A stage without a live row returns null quietly, whereas a row
// stopped by either cap is logged as an error.
std::shared_ptr<RewardConfigDTO> PlayerDataManger::GetPhoneSignRewardConfig(const std::string& KeyName, int stage) {
  auto it = RewardMap.find(KeyName);
  if (it == RewardMap.end() || !userRewardConfigDTO) {
    Log::Error(kNoSceneRow);
    return nullptr;
  }
  const auto& rows = it->second;
  auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r->dayLimit > 0 && r->stage == stage; });
  if (row == rows.end()) return nullptr;
  if (PhoneCapHolds(**row, *userRewardConfigDTO) && GiftCapHolds(**row, *userRewardConfigDTO)) {
    Log::Info(LevelLine("签到获得抽手机档位：", (*row)->rewardLevel, (*row)->dayLimit));
    return *row;
  }
  Log::Error("签到档位表中没有这个场景的奖励");
  return nullptr;
}

// A positive stage takes precedence, and GetgitNumber is then ignored. The unused level argument
// of that branch only satisfies PickByLevel, which repeats the same test for each level.
std::shared_ptr<RewardConfigDTO> PlayerDataManger::GetPhoneRewardConfig(const std::string& KeyName, int stage,
                                                                      bool GetgitNumber) {
  auto it = RewardMap.find(KeyName);
  if (it != RewardMap.end() && userRewardConfigDTO) {
    const UserRewardConfigDTO& c = *userRewardConfigDTO;
    Row row;
    if (stage > 0) {
      // The levels play no part: the first live row of the stage decides, and a later row of the
      // same stage is never considered.
      row = PickByLevel(
          it->second, [stage](const RewardConfigDTO& r, int) { return r.dayLimit > 0 && r.stage == stage; },
          [&](const RewardConfigDTO& r) { return PhoneCapHolds(r, c) && GiftCapHolds(r, c); }, "获得抽手机档位：");
    } else if (!GetgitNumber) {
      // Only the phone cap is tested, so a full gift balance does not hold these rows back.
      row = PickByLevel(
          it->second, [](const RewardConfigDTO& r, int level) { return r.dayLimit > 0 && r.rewardLevel == level; },
          [&](const RewardConfigDTO& r) { return PhoneCapHolds(r, c); }, "获得抽手机档位：");
    } else {
      // The gift fragment test belongs to the deciding condition, not the fitting one. A row
      // without gift fragments is thus skipped, and a later row of the same level can still
      // decide.
      row = PickByLevel(
          it->second,
          [](const RewardConfigDTO& r, int level) {
            return r.dayLimit > 0 && r.rewardLevel == level && r.giftFragment > 0;
          },
          [&](const RewardConfigDTO& r) { return GiftCapHolds(r, c); }, "获得抽耳机档位：");
    }
    if (row) return row;
  }
  Log::Error(kNoSceneRow);
  return nullptr;
}
