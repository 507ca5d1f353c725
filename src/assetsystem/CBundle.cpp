/*
 * Turns a manifest item into a loaded engine archive, at once or over polled passes, and shares
 * that one task among its holders. Get returns the task cached under the item's stored name, or
 * pops one from the pool and starts it together with the archives it depends on. An async task
 * then advances through Update: take a download slot, download, wait for the direct dependencies'
 * downloads, take the archive. Release puts a task without holders on the context's removal list
 * rather than unloading it there.
 */
#include "assetsystem/CBundle.h"

#include <chrono>
#include <stdexcept>

#include "assetsystem/ABLoader_File.h"
#include "assetsystem/ABLoader_WWW.h"
#include "assetsystem/ABLoader_Web.h"
#include "assetsystem/ABMgr.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "assetsystem/AbWork.h"
#include "framework/ClassPool.h"
#include "framework/LOG.h"

namespace {
std::unique_ptr<ABLoader> MakeLoader() {
  // eWeb leaves the switch by break, so the final return serves it and also gives a loader for a
  // value outside the enum.
  switch (AbUtility::loadType) {
    case enLoadType::eFile: return std::make_unique<ABLoader_File>();
    case enLoadType::eWWW: return std::make_unique<ABLoader_WWW>();
    case enLoadType::eWeb: break;
  }
  return std::make_unique<ABLoader_Web>();
}
}  // namespace

std::shared_ptr<CBundle> CBundle::Get(AbWork& context, const std::shared_ptr<AbResItem>& item, bool imme) {
  if (!item) return nullptr;
  // The cache is asked before the load type is checked, so a preloaded archive can be had with
  // imme set even where only async loading works.
  if (auto it = context.bundleCache.find(item->fileHashName); it != context.bundleCache.end()) return it->second;
  if (imme && AbUtility::loadType != enLoadType::eFile)
    throw std::runtime_error("Web AssetBundle不支持即时加载,缺少预加载资源:" + item->filename);
  std::shared_ptr<CBundle> b = ClassPool<CBundle>::Pop();
  if (!b) return nullptr;
  if (imme)
    b->InitImmeBundle(context, item);
  else
    b->InitAsyncBundle(context, item);
  return b;
}

void CBundle::InitBundle(AbWork& context, bool imme, const std::shared_ptr<AbResItem>& item) {
  woker = context.weak_from_this();
  IsLoadImme = imme;
  abConfig = context.resConfig;
  abConfigItem = item;
  // Entered before any dependency is fetched, so archives that need each other in a circle find
  // each other here and the fetching ends.
  context.bundleCache[item->fileHashName] = self();
}

void CBundle::LoadDependency(AbWork& context, bool imme) {
  if (!abConfig) return;
  for (const auto& name : abConfigItem->dependencyList) {
    std::shared_ptr<AbResItem> depItem = abConfig->GetConfigItemByAbName(name);
    if (!depItem) continue;
    std::shared_ptr<CBundle> dep = Get(context, depItem, imme);
    if (!dep) continue;
    // The referencer is this archive's filename; Release must pass the same name to take the hold
    // off again. The list itself holds only weak pointers.
    dep->Retain(abConfigItem->filename);
    dependencyList.push_back(dep);
  }
}

void CBundle::InitAsyncBundle(AbWork& context, const std::shared_ptr<AbResItem>& item) {
  InitBundle(context, false, item);
  if (ABMgr* mgr = ABMgr::Instance.get()) {
    // In front of the list: within one pass archives are polled before what needs them.
    mgr->abAsyncLoadList.insert(mgr->abAsyncLoadList.begin(), self());
  } else {
    // Nothing would ever poll the task: end it now instead of leaving its holders waiting.
    strError = "no asset manager to load archives";
    // With its own download marked as ended, archives that depend on this one do not wait for it.
    m_IsAsyncComplete = true;
    OnLoadFinish();
  }
  // Runs after this task is in the poll list: each new dependency inserts itself at the front
  // later and so lands ahead. If A needs B, the list becomes B, A.
  LoadDependency(context, false);
}

void CBundle::InitImmeBundle(AbWork& context, const std::shared_ptr<AbResItem>& item) {
  const auto start = std::chrono::steady_clock::now();
  m_IsAsyncComplete = true;
  InitBundle(context, true, item);
  // Dependencies are loaded before the archive itself is read.
  LoadDependency(context, true);
  ArchiveFetchResult r = ABLoader::LoadNow(*item);
  assetbundle = r.archive;
  if (!assetbundle) {
    LOG::Error("archive not loaded: " + r.error);
    strError = "加载bundle为空";
  }
  OnLoadFinish();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (ms > 500) LOG::Error("加载ab文件时间过长:" + std::to_string(ms) + "ms,filename=" + item->filename);
}

// Returns false once the task is done and true while there is work, including the pass that
// finishes it; the pass after that gives false.
bool CBundle::Update() {
  if (IsLoadImme || IsDone(true)) return false;
  if (!loader) {
    // With every slot taken the task stays without a loader and tries again on the next pass.
    if (cur_bundle_async_num >= MAX_BUNDLE_ASYNC_NUM) return true;
    ++cur_bundle_async_num;
    loader = MakeLoader();
    loader->Load(abConfigItem);
  }
  if (!m_IsAsyncComplete) {
    if (!loader->IsDone()) return true;
    m_IsAsyncComplete = true;
    // The slot goes back before the wait for dependencies. If waiting tasks kept theirs, they
    // could fill all slots while the archives they wait for never get one to start.
    --cur_bundle_async_num;
  }
  // Only direct dependencies are checked, and only for their download, not for being done. Two
  // archives that need each other therefore both finish once both downloads end.
  if (!IsAsyncComplete(true)) return true;
  std::string error;
  assetbundle = loader->GetAssetBundle(error);
  loader.reset();
  if (!error.empty()) strError = error;
  OnLoadFinish();
  return true;
}

bool CBundle::IsAsyncComplete(bool bRecursively) const {
  if (!m_IsAsyncComplete) return false;
  if (bRecursively)
    for (const auto& w : dependencyList)
      if (auto d = w.lock(); d && !d->IsAsyncComplete(false)) return false;
  return true;
}

void CBundle::OnLoadFinish() {
  mIsDone = true;
  if (!assetbundle)
    LOG::Error("加载bundle失败:" + strError.value_or("") + "\n" + abConfigItem->abFilePath() + "|" + abConfigItem->filename);
}

// A failed load counts as done too, so holders are not left waiting; the result is told by
// assetbundle, which is then null.
bool CBundle::IsDone(bool) { return IsLoadImme || mIsDone || strError.has_value(); }

float CBundle::Progress(bool bRecursively) {
  if (IsLoadImme || IsDone(false)) return 1.f;
  if (!loader) return 0.f;
  float sum = loader->GetProgress();
  if (!bRecursively) return sum;
  for (const auto& w : dependencyList) {
    auto d = w.lock();
    sum += d ? d->Progress(false) : 1.f;
  }
  // The mean of this download and its direct dependencies, where one that is gone counts as
  // complete: own 0.5 with dependencies at 1 and 0 gives 1.5 / 3 = 0.5.
  return sum / static_cast<float>(dependencyList.size() + 1);
}

void CBundle::Release(const AbReferencer& referencer, bool bRecursively) {
  mReferenceSet.erase(referencer);
  auto work = woker.lock();
  if (!work || !mReferenceSet.empty()) return;
  if (bRecursively)
    for (const auto& w : dependencyList)
      if (auto d = w.lock()) d->Release(abConfigItem->filename, false);
  work->removeBundleKeys.push_back(abConfigItem);
}

void CBundle::AddCall(const Callback& cb) {
  if (!cb) return;
  // On a finished task the callback runs inside this call, before AddCall returns; otherwise it
  // waits for DoneInvoke.
  if (IsDone(true)) {
    cb(self());
    return;
  }
  onDoneCallback.push_back(cb);
}

void CBundle::DoneInvoke() {
  std::vector<Callback> calls;
  // The list is swapped out first, so a callback may change onDoneCallback without upsetting the
  // loop, and each one runs once. The local pointer keeps the task alive meanwhile.
  calls.swap(onDoneCallback);
  auto me = self();
  for (auto& c : calls) c(me);
}

void CBundle::Unload(bool unloadAllLoadedObjects) {
  if (assetbundle) {
    assetbundle->Unload(unloadAllLoadedObjects);
    assetbundle.reset();
    return;
  }
  const std::string name = abConfigItem ? abConfigItem->filename : std::string();
  LOG::Error((IsDone(true) ? "ab已经释放过:" : "未加载完释放:") + name);
}

void CBundle::CheckRefObj(const AbReferencer& refObj) const {
  if (refObj.identity() == static_cast<const void*>(this))
    throw std::runtime_error((abConfigItem ? abConfigItem->filename : std::string()) + "不允许引用自己:" + refObj.ToString());
}

void CBundle::AddToMap(std::set<std::shared_ptr<CBundle>>& map) {
  // A task already in the set ends the descent, so circular dependencies terminate.
  if (!map.insert(self()).second) return;
  for (const auto& w : dependencyList)
    if (auto d = w.lock()) d->AddToMap(map);
}

void CBundle::Clear() {
  // A task released while downloading gives its download slot back; the fetch is abandoned.
  if (downloading()) --cur_bundle_async_num;
  // The slot check above reads loader and m_IsAsyncComplete, so it has to stay ahead of the resets
  // below.
  AbTask::Clear();
  abConfig.reset();
  IsLoadImme = false;
  assetbundle.reset();
  dependencyList.clear();
  m_IsAsyncComplete = false;
  mReferenceSet.clear();
  onDoneCallback.clear();
  loader.reset();
}

std::string CBundle::ToString() const {
  return std::string("[CBundle]") + (abConfigItem ? abConfigItem->filename : std::string());
}
