#include "rewards/Mobile.h"

namespace {
constexpr const char* kUnset = "gg";
}  // namespace

// screenWH stays empty, as in Utile: nothing ever measures the screen for either record.
Mobile::Mobile()
    : userToken(kUnset),
      macMd5(kUnset),
      packageName(kUnset),
      appVersionName(kUnset),
      mobileId(kUnset),
      mediaSource(kUnset),
      adCampaign(kUnset),
      adGroup(kUnset),
      adSet(kUnset),
      osVersion(kUnset),
      phoneModel(kUnset),
      country(kUnset),
      lang(kUnset),
      netType(kUnset) {}
