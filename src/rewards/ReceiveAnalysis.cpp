#include "rewards/ReceiveAnalysis.h"

#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"

std::optional<std::string> ReceiveAnalysis::RewardReportKey() {
  auto file = engine::Resources::Load<engine::TextAsset>(kSettingsPath);
  const nlohmann::json j = file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json();
  if (j.is_object()) {
    auto it = j.find(kKeySetting);
    if (it != j.end() && it->is_string() && it->get<std::string>().size() == 8) return it->get<std::string>();
  }
  LOG::Error(std::string("没有可用的奖励上报密钥: ") + kSettingsPath + " " + kKeySetting, false);
  return std::nullopt;
}

std::optional<std::string> ReceiveAnalysis::Decrypt(const std::string& NetName, const std::string& content) const {
  std::optional<std::string> key = RewardReportKey();
  if (!key) return std::nullopt;
  std::optional<std::string> text = Eds.EDS_Decrypt(content, *key);
  if (text && NetName != kQuietName) Log::Info(NetName + "====解密后的信息：(" + std::to_string(text->size()) + " bytes)");
  return text;
}
