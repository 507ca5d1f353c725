#include "rewards/LoadConigDataMrg.h"

#include "framework/ShippedSettings.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Utf16.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"
#include "framework/NewDayRule.h"
#include "rewards/PlayerLink.h"
#include "rewards/SuperSdk.h"
#include "rewards/UserRewardConfigDTO.h"

namespace {

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsAsciiSpace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && IsAsciiSpace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool IsScrambleKey(const std::string& k) {
  if (k.size() != 9) return false;
  for (char c : k)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// One below, except at the bottom of int, where it stays: a spent row only needs to stay spent.
void CountDown(int& v) {
  if (v > INT_MIN) --v;
}

std::shared_ptr<UserRewardConfigDTO> Parse(const std::string& text, std::string& error) {
  if (auto c = UserRewardConfigDTO::FromJson(text, &error)) return std::make_shared<UserRewardConfigDTO>(std::move(*c));
  return nullptr;
}

std::shared_ptr<UserRewardConfigDTO> Parse(const std::string& text, const char* what) {
  std::string error;
  if (auto c = Parse(text, error)) return c;
  // The text itself is the player's reward data and stays out of the log.
  LOG::Error(std::string("奖励配置无法解析(") + what + "，" + std::to_string(text.size()) + "字节): " + error +
                 "；本次没有奖励配置",
             false);
  return nullptr;
}

// The game's encrypted store, or nothing when the game is not part of the program.
LoadConigDataMrg::SecretStore* Store() {
  return LoadConigDataMrg::secretStore ? LoadConigDataMrg::secretStore() : nullptr;
}

}  // namespace

std::optional<std::string> LoadConigDataMrg::ScrambleKey() {
  std::optional<std::string> key = ShippedSettings::Text(kScrambleKeySetting);
  if (!key || !IsScrambleKey(*key)) {
    LOG::Error(std::string("设置文件中没有有效的奖励配置密钥(") + kScrambleKeySetting + "，九个小写字母): " +
                   ShippedSettings::kPath,
               false);
    return std::nullopt;
  }
  return key;
}

std::optional<std::string> LoadConigDataMrg::ReadResourceText() {
  auto key = ScrambleKey();
  if (!key) return std::nullopt;
  auto file = engine::Resources::Load<engine::TextAsset>(kResourcePath);
  if (!file) {
    LOG::Error(std::string("奖励配置资源缺失: ") + kResourcePath, false);
    return std::nullopt;
  }
  const std::string text(file->bytes.begin(), file->bytes.end());
  return engine::ToUtf8(TextDecrypt(engine::ToUtf16(Trim(text)), engine::ToUtf16(*key)));
}

std::u16string LoadConigDataMrg::TextDecrypt(const std::u16string& msg, const std::u16string& secretKey) {
  std::u16string out = msg;
  if (secretKey.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ secretKey[i % secretKey.size()]);
  return out;
}

bool LoadConigDataMrg::isNowDay() {
  const int64_t now = SuperSdk::GetNetTimeStamp();
  const int today = NewDayRule::LocalDayOfYear(now);
  const int last = engine::Preferences::GetInt(kLastDayKey, 0);
  Log::Info("上一天：" + std::to_string(last) + "==今天：" + std::to_string(today));
  return NewDayRule::IsNewDay(kLastDayKey, now, "奖励配置日期");
}

void LoadConigDataMrg::LoadUserRewardFromLocal() {
  SecretStore* store = Store();
  if (!store) LOG::Warn("没有加密存储：奖励配置只读内置文件，不保存", false);
  const std::optional<std::string> stored = store ? store->TryGetString(kConfigKey) : std::nullopt;
  // The day is recorded on every load. The resource is read whenever nothing usable is stored, new
  // day or not, so a read that failed once is tried again at the next start instead of a day later.
  isNowDay();
  std::shared_ptr<UserRewardConfigDTO> config;
  if (stored && !stored->empty()) {
    std::string error;
    config = Parse(*stored, error);
    if (!config)
      LOG::Error("已保存的奖励配置无法解析(" + std::to_string(stored->size()) + "字节): " + error +
                     "；重新读取内置奖励配置",
                 false);
  } else if (store && store->HasKey(kConfigKey)) {
    // A lost or remade key file, or an edited entry: what is stored can never be read again.
    LOG::Error("已保存的奖励配置无法解密(密钥文件丢失或重建，或条目被改动)；重新读取内置奖励配置", false);
  }
  if (!config) {
    if (auto shipped = ReadResourceText()) {
      // Only a configuration that reads is kept: a damaged resource must not be stored in place of
      // one that a fixed build would ship.
      config = Parse(*shipped, kResourcePath);
      if (config && store) {
        engine::Preferences::Together([&] {
          store->SetString(kConfigKey, *shipped);
          store->SetString(kConfigInitKey, *shipped);
        });
      }
    }
  }
  if (config && (config->configList.empty() || config->sceneList.empty()))
    LOG::Warn("奖励配置中没有档位或场景：不发放现金和碎片奖励", false);
  if (!config) {
    LOG::Error("没有可用的奖励配置：本次运行不发放现金和碎片奖励", false);
    config = std::make_shared<UserRewardConfigDTO>();
  }
  PlayerLink::Get().SetUserRewardConfig(config);
}

void LoadConigDataMrg::SaveConfig() {
  const auto config = PlayerLink::Get().userRewardConfigDTO();
  if (!config) {
    LOG::Error("没有奖励配置可保存", false);
    return;
  }
  SecretStore* store = Store();
  if (!store) {
    LOG::Warn("没有加密存储：奖励配置未保存", false);
    return;
  }
  store->SetString(kConfigKey, config->ToJson());
}

void LoadConigDataMrg::GetRewardSucess(RewardConfigDTO& rewardConfigDTO) {
  // A grant whose change does not land leaves the row's limits as they were, in memory too.
  engine::Preferences::OnUndo([&rewardConfigDTO, day = rewardConfigDTO.dayLimit, life = rewardConfigDTO.lifeLimit] {
    rewardConfigDTO.dayLimit = day;
    rewardConfigDTO.lifeLimit = life;
  });
  CountDown(rewardConfigDTO.dayLimit);
  CountDown(rewardConfigDTO.lifeLimit);
  SaveConfig();
}

std::shared_ptr<UserRewardConfigDTO> LoadConigDataMrg::RefreshData() {
  SecretStore* store = Store();
  const std::string initJson = store ? store->GetString(kConfigInitKey, "") : std::string();
  const std::string nowJson = store ? store->GetString(kConfigKey, "") : std::string();
  if (initJson.empty()) engine::Debug::LogError("initjson 空");
  if (nowJson.empty()) {
    engine::Debug::LogError("nowjson 空");
    return nullptr;
  }
  auto now = Parse(nowJson, kConfigKey);
  if (!now) return nullptr;
  // Without a pristine copy there is nothing to refresh from: the current configuration as it is.
  if (auto init = initJson.empty() ? nullptr : Parse(initJson, kConfigInitKey)) {
    for (const auto& pristine : init->configList)
      for (auto& row : now->configList)
        if (pristine && row && row->rewardLevel == pristine->rewardLevel) row->dayLimit = pristine->dayLimit;
  }
  return now;
}
