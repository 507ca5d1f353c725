#include "assetsystem/CBundle.h"

#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbWork.h"
#include "framework/ClassPool.h"
#include "framework/LOG.h"

std::shared_ptr<CBundle> CBundle::Get(AbWork& context, const std::shared_ptr<AbResItem>& item, bool imme) {
  if (!item) return nullptr;
  if (auto it = context.bundleCache.find(item->fileHashName); it != context.bundleCache.end()) return it->second;
  std::shared_ptr<CBundle> b = ClassPool<CBundle>::Pop();
  if (!b) return nullptr;
  b->woker = context.weak_from_this();
  b->abConfigItem = item;
  b->abConfig = context.resConfig;
  b->IsLoadImme = imme;
  context.bundleCache[item->fileHashName] = b;
  // No archive source exists in this game: the task ends at once, without archive.
  b->mIsDone = true;
  b->m_IsAsyncComplete = true;
  return b;
}

bool CBundle::IsDone(bool) { return mIsDone; }

float CBundle::Progress(bool) { return mIsDone ? 1.f : 0.f; }

void CBundle::Release(const AbReferencer& referencer, bool) {
  mReferenceSet.erase(referencer);
  if (!mReferenceSet.empty()) return;
  auto work = woker.lock();
  if (!work || !abConfigItem) return;
  work->removeBundleKeys.push_back(abConfigItem);
}

void CBundle::AddCall(const Callback& cb) {
  if (!cb) return;
  if (mIsDone) {
    cb(std::static_pointer_cast<CBundle>(shared_from_this()));
    return;
  }
  callbacks_.push_back(cb);
}

void CBundle::DoneInvoke() {
  std::vector<Callback> calls;
  calls.swap(callbacks_);
  auto self = std::static_pointer_cast<CBundle>(shared_from_this());
  for (auto& c : calls) c(self);
}

void CBundle::Unload(bool unloadAll) {
  if (!assetbundle) return;
  assetbundle->Unload(unloadAll);
  assetbundle.reset();
}

void CBundle::Clear() {
  AbTask::Clear();
  assetbundle.reset();
  dependencyList.clear();
  m_IsAsyncComplete = false;
  mReferenceSet.clear();
  callbacks_.clear();
}

std::string CBundle::ToString() const {
  return std::string("[CBundle]") + (abConfigItem ? abConfigItem->filename : std::string());
}
