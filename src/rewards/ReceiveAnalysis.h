#pragma once
// Decodes the content of a reward-report reply: DES with the reward-report key, then JSON into a
// record. The key is a setting of the game's settings file, never a constant of the program; the
// decrypted text is never logged, only its length.
#include <optional>
#include <string>

#include "rewards/EDS.h"
#include "rewards/JsonHelper.h"
#include "rewards/JsonOrClass.h"

class ReceiveAnalysis {
 public:
  static constexpr const char* kKeySetting = "rewardReportDesKey";
  // Replies under this name are not even announced in the log.
  static constexpr const char* kQuietName = "UserRewardConfigCallback";

  EDS Eds;
  JsonOrClass jsonOrClass;

  // Nothing (logged) when the key setting is missing or not eight characters, the content does not
  // decrypt, or the text is not a T.
  template <class T>
  std::optional<T> GetConten(const std::string& NetName, const std::string& content) const {
    std::optional<std::string> text = Decrypt(NetName, content);
    if (!text) return std::nullopt;
    return JsonHelper::SecretJsonToObject<T>(*text);
  }

  // The reward-report key from the settings file.
  static std::optional<std::string> RewardReportKey();

 private:
  std::optional<std::string> Decrypt(const std::string& NetName, const std::string& content) const;
};
