/*
 * Runs one asset load from request to release. An Init method ties the task to its context and
 * picks a loader; an immediate task loads on the spot, while an asynchronous one joins the
 * manager's list and is advanced by Update(). Both ways end in OnLoadFinish(), after which the
 * object can be instantiated. Referencers keep the task in use, and when the last one leaves,
 * Release() queues the key for the context's sweep and lets go of the bundle.
 */
#include "assetsystem/CAsset.h"

#include <stdexcept>

#include "assetsystem/ABMgr.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbWork.h"
#include "assetsystem/CBundle.h"
#include "engine/Format.h"
#include "framework/LOG.h"

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }

// Parent of the inactive copies that answer component questions about templates. Being inactive,
// nothing below it is ever created, started or drawn.
engine::Transform* PrototypeRoot() {
  // Kept as a handle and tested on each call, so the root is built again if the handle has become
  // empty.
  static engine::Handle<engine::GameObject> root;
  if (!root) {
    engine::GameObject* go = engine::GameObject::Create("AssetPrototypes");
    go->SetActive(false);
    root = engine::Handle<engine::GameObject>(go);
  }
  return root->transform();
}
}  // namespace

CAsset::~CAsset() = default;

void CAsset::Retain(const AbReferencer& referencer) { mReferenceSet.insert(referencer); }

void CAsset::Release(const AbReferencer& referencer, bool) {
  // Erased by value: one Release takes back repeated Retain calls made under an equal referencer.
  mReferenceSet.erase(referencer);
  auto work = woker.lock();
  if (!work || !mReferenceSet.empty()) return;
  work->removeAssetKeys.push_back(key);
  // Pairs with the Retain(key) made in the Init methods, so key must still be the same text here.
  if (bundle) bundle->Release(key, true);
}

// A task that referenced itself would keep its own reference set from ever becoming empty.
void CAsset::CheckRefObj(const AbReferencer& refObj) const {
  if (refObj.identity() != static_cast<const void*>(this)) return;
  std::string file = abConfigItem ? abConfigItem->filename : std::string();
  throw std::runtime_error(engine::Format("{0}不允许引用自己:{1}", file, refObj.ToString()));
}

// mIsDone is needed beside the other two: a store miss leaves neither an error text nor an object,
// and a scene may have no object at all.
bool CAsset::IsDone(bool) { return mIsDone || strError.has_value() || static_cast<bool>(resObject); }

float CAsset::Progress(bool) {
  if (IsLoadImme) return (strError || resObject) ? 1.f : 0.f;
  if (IsDone(true)) return 1.f;
  if (!loader) return 0.f;
  // The archive loader reports 0 throughout, so a bundle at 0.8 shows as 0.4 and the value jumps
  // to 1 when the task is done.
  if (bundle) return (loader->GetProgress() + bundle->Progress(true)) * 0.5f;
  return loader->GetProgress();
}

void CAsset::AddCall(const Callback& callback) {
  if (!callback) return;
  // A finished task calls back at once, inside AddCall, so the caller must be ready for that
  // before it returns.
  if (IsDone(true)) {
    callback(std::static_pointer_cast<CAsset>(shared_from_this()));
    return;
  }
  onDoneCallback.push_back(callback);
}

void CAsset::RemoveCall(const Callback& callback) {
  // Removes the first match only; a callback added twice has to be removed twice.
  for (auto it = onDoneCallback.begin(); it != onDoneCallback.end(); ++it)
    if (*it == callback) {
      onDoneCallback.erase(it);
      return;
    }
}

void CAsset::DoneInvoke() {
  std::vector<Callback> calls;
  // The list is emptied before the calls, so a callback may add or remove others without
  // disturbing the loop, and none is called twice.
  calls.swap(onDoneCallback);
  if (calls.empty()) return;
  auto self = std::static_pointer_cast<CAsset>(shared_from_this());
  for (auto& c : calls) c(self);
}

// True means poll again; false means there is nothing left to do, which includes a failed load.
bool CAsset::Update() {
  if (IsLoadImme || mIsDone || !loader) return false;
  AssetObject obj;
  if (!loader->Load(m_resType, assetName, true, obj)) return true;
  loader.reset();
  resObject = obj;
  OnLoadFinish();
  return false;
}

engine::GameObject* CAsset::Instantiate() const {
  auto t = resPrefab();
  return t ? engine::TryInstantiate(t.get()) : nullptr;
}

engine::GameObject* CAsset::Instantiate(engine::Vector3 position, engine::Quaternion rotation) const {
  auto t = resPrefab();
  if (!t) return nullptr;
  // Turns a failed build into a logged null, so callers need no handler of their own.
  try {
    return engine::Instantiate(*t, position, rotation);
  } catch (const std::exception& e) {
    LOG::Error(std::string("cannot build template ") + assetName + ": " + e.what());
    return nullptr;
  }
}

// The copy is made on first demand and shared by later calls until Clear() destroys it.
engine::GameObject* CAsset::Prototype() {
  if (prototype_) return prototype_.get();
  auto t = resPrefab();
  if (!t) return nullptr;
  engine::GameObject* go = engine::TryInstantiate(t.get(), PrototypeRoot());
  prototype_ = engine::Handle<engine::GameObject>(go);
  return go;
}

std::string CAsset::ToString() const {
  return engine::Format("[{0}]{1},IsLoadImme = {2}", "CAsset", key, IsLoadImme);
}

// Makes the task ready for another use. The bundle pointer is only dropped here, not released
// under the key, so Release() has to come before this.
void CAsset::Clear() {
  AbTask::Clear();
  isAbRes = false;
  assetName.clear();
  bundle.reset();
  key.clear();
  loader.reset();
  resObject = {};
  mReferenceSet.clear();
  onDoneCallback.clear();
  // Destroyed before the handle is reset, since the handle is the task's only way to reach the
  // copy.
  if (prototype_) engine::Object::Destroy(prototype_.get());
  prototype_.reset();
}

void CAsset::InitAsset(AbWork& work, const std::string& name, const std::string& taskKey, bool imme,
                       enResType kind, bool archive, const std::shared_ptr<AbResItem>& item) {
  // Held weakly, so a task does not keep its context alive; once that is gone, Release() only
  // forgets the referencer.
  woker = work.weak_from_this();
  key = taskKey;
  IsLoadImme = imme;
  abConfig = work.resConfig;
  abConfigItem = item;
  m_resType = kind;
  assetName = name;
  isAbRes = archive;
  if (!archive)
    loader = std::make_unique<AssetLoader_Resources>(*this);
  else if (ABMgr::UseAssetBundle())
    loader = std::make_unique<AssetLoader_AB>(*this);
  else
    loader = std::make_unique<AssetLoader_Editor>(*this);
}

void CAsset::InitImmeAsset(AbWork& work, const std::string& name, const std::string& taskKey, enResType kind,
                           bool archive, const std::shared_ptr<AbResItem>& item) {
  InitAsset(work, name, taskKey, true, kind, archive, item);
  if (archive && ABMgr::UseAssetBundle()) {
    // The bundle must be in place before the Load below, because the archive loader reads it from
    // this task.
    bundle = CBundle::Get(work, item, true);
    if (bundle) bundle->Retain(key);
  }
  AssetObject obj;
  // The result can be ignored: with isAsync false each of the loaders returns true in one call.
  loader->Load(kind, assetName, false, obj);
  loader.reset();
  resObject = obj;
  OnLoadFinish();
}

void CAsset::InitAsyncAsset(AbWork& work, const std::string& name, const std::string& taskKey, enResType kind,
                            bool archive, const std::shared_ptr<AbResItem>& item) {
  InitAsset(work, name, taskKey, false, kind, archive, item);
  // Needs a task owned by a shared_ptr. Without a manager nothing is queued, and the task would
  // not be polled.
  if (ABMgr* mgr = ABMgr::Instance.get()) mgr->abAsyncLoadList.push_back(std::static_pointer_cast<AbTask>(shared_from_this()));
  if (archive && ABMgr::UseAssetBundle()) {
    // A null bundle is not handled here; the archive loader reports it at the first poll.
    bundle = CBundle::Get(work, item, false);
    if (bundle) bundle->Retain(key);
  }
}

void CAsset::OnLoadFinish() {
  // Scenes are exempt because they can finish without an object.
  if (m_resType != eScene && !resObject) {
    LOG::Error("加载资源失败:" + strError.value_or("") + "\n[" + assetName + "] type:" + ResTypeName(m_resType) +
               " isAB:" + Flag(isAbRes) + " isAsync:" + Flag(!IsLoadImme) +
               "\nbundle:" + (bundle ? bundle->ToString() : std::string()));
  }
  // Set after a failure too, otherwise a missing file without an error text would never count as
  // done.
  mIsDone = true;
}
