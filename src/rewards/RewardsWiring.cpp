// What the lower libraries reach of this one (the host calls for the splash screen's end and the
// package's read-only files, the player's language, country and tables the text service reads),
// handed in here once when it is part of the program.
#include "assetsystem/ResManager.h"
#include "framework/CFileManager.h"
#include "framework/CLaunchState.h"
#include "rewards/AndroidHelper.h"
#include "rewards/AndroidUtils.h"
#include "rewards/phone/PhoneModuieData.h"

namespace {
const bool wired = [] {
  CLaunchState::closeSplash = &AndroidUtils::CloseSplash;
  CFileManager::readPackagedFile = &AndroidHelper::ReadAssetFileBytes;
  ResManager::playerLanguage = []() -> std::string& { return PhoneModuieData::Instance().language; };
  ResManager::playerCountry = []() -> const std::optional<std::string>& { return PhoneModuieData::Instance().CountryStr; };
  ResManager::tables = [] { return &PhoneModuieData::Instance().GetXlsxData(); };
  return true;
}();
}  // namespace
