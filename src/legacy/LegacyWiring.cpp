// What the lower libraries reach of this one (the log console a debug start opens, the purchase
// record manager the start component makes), handed in here once when it is part of the program.
#include "framework/GameDataMgr.h"
#include "framework/GameFrameworkImpl.h"
#include "game/CLoadingState.h"
#include "legacy/LogConsoleLoader.h"
#include "legacy/PurchaseRecordManager.h"
#include "legacy/SimulationUserData.h"

namespace {
const bool wired = [] {
  CLoadingState::loadLogConsole = &LogConsoleLoader::Load;
  GameDataMgr::makeUserData = [] { return std::make_shared<SimulationUserData>(); };
  GameFrameworkImpl::s_purchaseRecords = GameFrameworkImpl::ManagerSlot::Of<PurchaseRecordManager>();
  return true;
}();
}  // namespace
