#pragma once
// Loads and keeps the reward configuration that decides money and fragment rewards: from the
// encrypted store once it has been read, else from the shipped resource "Data/reward2", which is
// scrambled with the scramble key of the game's settings file. A stored copy that can no longer be
// read (a lost or remade key file, an edited entry, a number out of range) is replaced by the
// shipped one, with one line. A grant lowers its row's limits and rewrites the stored
// configuration, inside the caller's preference transaction when there is one.
#include <memory>
#include <optional>
#include <string>

struct RewardConfigDTO;
struct UserRewardConfigDTO;

class LoadConigDataMrg {
 public:
  static constexpr const char* kConfigKey = "local_reward_config_json";
  static constexpr const char* kConfigInitKey = "local_reward_config_json_init";
  static constexpr const char* kLastDayKey = "firstEnter_lastDayNumber";
  static constexpr const char* kResourcePath = "Data/reward2";
  static constexpr const char* kScrambleKeySetting = "rewardScrambleKey";

  // Reads the configuration into the player data and builds its row map. Whatever goes wrong, the
  // player data ends up with a configuration (an empty one at worst) and a log line says why.
  void LoadUserRewardFromLocal();
  // True when the local date is later than at the last call; records the new day.
  bool isNowDay();
  // XOR of each UTF-16 code unit with the key's unit at the same place modulo the key's length;
  // it scrambles and unscrambles alike. An empty key leaves the message as it is.
  static std::u16string TextDecrypt(const std::u16string& msg, const std::u16string& secretKey);
  // One grant of the row: its day and life limits fall by one and the configuration is saved.
  void GetRewardSucess(RewardConfigDTO& rewardConfigDTO);
  // The stored configuration with the day limits of the pristine copy; nothing is stored.
  std::shared_ptr<UserRewardConfigDTO> RefreshData();

  // The scramble key of the settings file: nine lower-case letters, or nothing (with a log line).
  static std::optional<std::string> ScrambleKey();
  // The shipped configuration's JSON text, or nothing (with a log line).
  static std::optional<std::string> ReadResourceText();
  // Saves the configuration in use under the stored key.
  static void SaveConfig();

  // The encrypted part of the preferences, where the configuration lives once read, is the match
  // game's store; the game hands it in from its wiring. Without it nothing is stored or read back,
  // and every load reads the shipped file.
  class SecretStore {
   public:
    virtual ~SecretStore() = default;
    // The value, or nothing when the entry is absent or cannot be deciphered (HasKey tells which).
    virtual std::optional<std::string> TryGetString(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
  };
  static inline SecretStore* (*secretStore)() = nullptr;
};
