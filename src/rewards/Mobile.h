#pragma once
// A second attribute record beside Utile, with the same fields in another order. Its strings start
// as "gg" rather than empty, so a field nobody filled shows up at once in whatever reads it.
// Nothing in the game makes one.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class Mobile {
 public:
  Mobile();

  int64_t userId = 0;
  std::string userToken;
  std::string macMd5;
  std::string packageName;
  int appVersion = 0;
  int appRawVersion = 0;
  std::string appVersionName;
  std::string mobileId;
  std::string mediaSource;
  std::string adCampaign;
  std::string adGroup;
  std::string adSet;
  int os = 0;
  std::string osVersion;
  std::string phoneModel;
  float screenInch = 0;
  std::string screenWH;
  int dpi = 0;
  bool isUpgradeUser = false;
  std::string country;
  std::string lang;
  int installDays = 0;
  std::string netType;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mobile, userId, userToken, macMd5, packageName, appVersion, appRawVersion,
                                                appVersionName, mobileId, mediaSource, adCampaign, adGroup, adSet, os,
                                                osVersion, phoneModel, screenInch, screenWH, dpi, isUpgradeUser, country,
                                                lang, installDays, netType)
