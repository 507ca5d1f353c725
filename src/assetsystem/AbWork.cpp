#include "assetsystem/AbWork.h"

#include "assetsystem/ABMgr.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/CBundle.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "framework/ClassPool.h"
#include "framework/LOG.h"

AbWork::AbWork(const std::string& root) : rootPath_(root) {
  if (rootPath_.empty() || rootPath_.back() != '/') rootPath_ += '/';
}

void AbWork::BuildName(enResType resType, const std::string& strAssetName, std::string& assetName,
                       std::string& key) {
  assetName.clear();
  assetName.reserve(256);
  for (char c : strAssetName) assetName += engine::AsciiLower(c);
  key = ResTypeName(resType);
  key += '_';
  key += assetName;
}

std::shared_ptr<AbResItem> AbWork::FindItem(const std::string& assetName) {
  if (!resConfig) return nullptr;
  return resConfig->GetConfigItemByAssetName(assetName);
}

std::shared_ptr<CAsset> AbWork::LoadImme(const std::string& refTag, enResType resType,
                                         const std::string& strAssetName, bool) {
  std::string name, key;
  BuildName(resType, strAssetName, name, key);
  const bool archive = IsArchiveName(name);
  std::shared_ptr<AbResItem> item;
  if (archive && ABMgr::UseAssetBundle()) {
    engine::Debug::Log("AB:" + name);
    item = FindItem(name);
    if (!item) return nullptr;
  }
  std::shared_ptr<CAsset> task = ABMgr::PopAsset();
  if (!task) return nullptr;
  task->InitImmeAsset(*this, name, key, resType, archive, item);
  ABMgr::TagAsset(refTag, task);
  return task;
}

std::shared_ptr<CAsset> AbWork::LoadAsync(const std::string& refTag, enResType resType,
                                          const std::string& strAssetName, const CAsset::Callback& finishFunc,
                                          bool) {
  std::string name, key;
  BuildName(resType, strAssetName, name, key);
  const bool archive = IsArchiveName(name);
  std::shared_ptr<AbResItem> item;
  if (archive && ABMgr::UseAssetBundle()) {
    item = FindItem(name);
    if (!item) {
      if (finishFunc) finishFunc(nullptr);
      return nullptr;
    }
  }
  if (!ABMgr::Instance) {
    // Nothing would ever poll the task: say so instead of leaving the caller waiting for ever.
    LOG::Error("no asset manager to load over frames: " + name);
    if (finishFunc) finishFunc(nullptr);
    return nullptr;
  }
  std::shared_ptr<CAsset> task = ABMgr::PopAsset();
  if (!task) return nullptr;
  task->InitAsyncAsset(*this, name, key, resType, archive, item);
  ABMgr::TagAsset(refTag, task);
  task->AddCall(finishFunc);
  return task;
}

void AbWork::ReleaseSweep() {
  if (!removeAssetKeys.empty()) {
    // Routine: every closed screen gives its templates back, so this is no error.
    LOG::Info("释放资源:" + std::to_string(removeAssetKeys.size()), false);
    removeAssetKeys.clear();
  }
  for (const auto& item : removeBundleKeys) {
    if (!item) continue;
    auto it = bundleCache.find(item->fileHashName);
    if (it == bundleCache.end() || it->second->retainCount() > 0) continue;
    std::shared_ptr<CBundle> b = it->second;
    bundleCache.erase(it);
    // A task nobody holds any more while it still downloads leaves the poll list too: back in the
    // pool it may be handed out again, and must not be polled as the old archive as well.
    if (!b->IsDone(true))
      if (ABMgr* mgr = ABMgr::Instance.get()) std::erase(mgr->abAsyncLoadList, std::static_pointer_cast<AbTask>(b));
    b->Unload(false);
    ClassPool<CBundle>::Push(b);
  }
  removeBundleKeys.clear();
}
