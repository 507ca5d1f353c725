// What the framework reaches of this library (the managers the start component makes and ends,
// the asset system's start, the text service, the templates of the scene-object pool and the load
// tasks its records hold), handed in here once when it is part of the program.
#include "assetsystem/ABSystem.h"
#include "assetsystem/AbAtlasMgr.h"
#include "assetsystem/AbTag.h"
#include "assetsystem/CAsset.h"
#include "assetsystem/CTextManager.h"
#include "assetsystem/VantaSceneMgr.h"
#include "assetsystem/XlsxData.h"
#include "engine/Engine.h"
#include "framework/CGameObjectPool.h"
#include "framework/CLaunchState.h"
#include "framework/CPooledGameObject.h"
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
  CGameObjectPool::loadTemplate = [](const std::string& path) -> std::shared_ptr<CAsset> {
    std::shared_ptr<CAsset> task = ABSystem::ui.bundle->LoadImme(AbTag::Null, ePrefab, path, false);
    return task && task->resPrefab() ? task : nullptr;
  };
  CGameObjectPool::instantiate = [](const CAsset& task) { return task.Instantiate(); };
  CGameObjectPool::instantiateAt = [](const CAsset& task, engine::Vector3 pos, engine::Quaternion rot) {
    return task.Instantiate(pos, rot);
  };
  CPooledGameObject::retainTask = [](CAsset& task, const void* referencer) { task.Retain(AbReferencer(referencer)); };
  CPooledGameObject::releaseTask = [](CAsset& task, const void* referencer) {
    task.Release(AbReferencer(referencer), true);
  };
  return true;
}();
}  // namespace
