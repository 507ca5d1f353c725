/*
 * Looks up the DES key in the shipped settings anew for each reply and decrypts the content with
 * it, handing an empty result up to GetConten when either step fails.
 */
#include "rewards/ReceiveAnalysis.h"

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/ShippedSettings.h"

std::optional<std::string> ReceiveAnalysis::RewardReportKey() {
  std::optional<std::string> key = ShippedSettings::Text(kKeySetting);
  // DES keys are eight bytes, and size() counts bytes rather than characters.
  if (key && key->size() == 8) return key;
  LOG::Error(std::string("没有可用的奖励上报密钥: ") + ShippedSettings::kPath + " " + kKeySetting, false);
  return std::nullopt;
}

std::optional<std::string> ReceiveAnalysis::Decrypt(const std::string& NetName, const std::string& content) const {
  std::optional<std::string> key = RewardReportKey();
  if (!key) return std::nullopt;
  std::optional<std::string> text = Eds.EDS_Decrypt(content, *key);
  if (text && NetName != kQuietName) Log::Info(NetName + "====解密后的信息：(" + std::to_string(text->size()) + " bytes)");
  return text;
}
