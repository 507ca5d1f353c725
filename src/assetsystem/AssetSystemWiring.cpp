// What the framework reaches of this library (the managers the start component makes and ends,
// the asset system's start, the text service), handed in here once when it is part of the program.
#include "assetsystem/ABSystem.h"
#include "assetsystem/AbAtlasMgr.h"
#include "assetsystem/CTextManager.h"
#include "assetsystem/VantaSceneMgr.h"
#include "assetsystem/XlsxData.h"
#include "engine/Engine.h"
#include "framework/CLaunchState.h"
#include "framework/GameDataMgr.h"
#include "framework/GameFrameworkImpl.h"
#include "framework/Utility.h"

namespace {
const bool wired = [] {
  GameFrameworkImpl::s_texts = GameFrameworkImpl::ManagerSlot::Of<CTextManager>();
  GameFrameworkImpl::s_atlases = GameFrameworkImpl::ManagerSlot::Of<AbAtlasMgr>();
  GameFrameworkImpl::s_scenes = GameFrameworkImpl::ManagerSlot::Of<VantaSceneMgr>();
  GameDataMgr::makeTable = [] { return std::make_shared<XlsxData>(); };
  CLaunchState::initAssetSystem = [] {
    if (ABSystem* ab = engine::Engine::Get().FindObjectOfType<ABSystem>()) ab->Init();
  };
  Utility::gameText = [](const std::string& key, const std::vector<std::string>& args) {
    const CTextManager* texts = CTextManager::Instance();
    if (!texts) return key;
    return args.empty() ? texts->GetText(key) : texts->GetText(key, args);
  };
  return true;
}();
}  // namespace
