#pragma once
// The player's user, device, install and campaign attributes, gathered once per start by the first
// game state from saved preferences, the system and the host. Gathering them also hands the
// host's money-reward and debug flags to the player data, and country and language to the
// phone-prize event.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Utile {
 public:
  Utile();

  int64_t userId = 0;
  std::string userToken;
  std::string mobileId;
  std::string macMd5;
  std::string packageName;
  int appVersion = 0;
  int appRawVersion = 0;
  std::string appVersionName;
  std::string mediaSource;
  std::string adCampaign;
  std::string adGroup;
  std::string adSet;
  int os = 0;
  std::string osVersion;
  std::string phoneModel;
  bool isUpgradeUser = false;
  std::string country;
  std::optional<std::string> lang;
  int installDays = 0;
  std::string netType;
  float screenInch = 0;
  std::string screenWH;
  int dpi = 0;

  // (description, hardware address as upper-case hex without separators, "" for none), in the
  // system's order.
  using Interface = std::pair<std::string, std::string>;
  // The first "en0", else the first with an address, else the last one looked at.
  static std::string PickHardwareAddress(const std::vector<Interface>& interfaces);
  // Pairs of characters joined by ":"; an odd last character is dropped.
  static std::string FormatHardwareAddress(const std::string& raw);
  static std::vector<Interface> SystemInterfaces();
  // Where `Init` reads the interfaces from; tests put a fixed list here.
  static inline std::vector<Interface> (*interfaceSource)() = &SystemInterfaces;
  // "运行商网络", "wifi" or "没网络".
  static std::string SystemNetType();

 private:
  void Init();
};
