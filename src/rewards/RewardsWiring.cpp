// What the framework reaches of the host calls in this library (the splash screen's end, the
// package's read-only files), handed in here once when it is part of the program.
#include "framework/CFileManager.h"
#include "framework/CLaunchState.h"
#include "rewards/AndroidHelper.h"
#include "rewards/AndroidUtils.h"

namespace {
const bool wired = [] {
  CLaunchState::closeSplash = &AndroidUtils::CloseSplash;
  CFileManager::readPackagedFile = &AndroidHelper::ReadAssetFileBytes;
  return true;
}();
}  // namespace
