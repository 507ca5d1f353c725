#pragma once
// Archive task: one asset archive named by a manifest item, with the archives it depends on,
// shared by every asset task that takes objects out of it. A load context caches it under the
// item's stored name, so dependent archives and assets find one task; it lives while referencers
// hold it and goes back to its pool at the release sweep.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assetsystem/ABLoader.h"
#include "assetsystem/AbTask.h"
#include "engine/Delegate.h"
#include "engine/media/AssetArchive.h"

class CBundle : public AbTask {
 public:
  using Callback = engine::Delegate<void(std::shared_ptr<CBundle>)>;
  enum class enLoadtype { eFile = 0, eByte = 1, eWeb = 2 };

  enLoadtype loadType = enLoadtype::eWeb;
  bool IsLoadImme = false;
  std::shared_ptr<engine::AssetArchive> assetbundle;
  // Weak: archives may need each other in a circle; the context's cache keeps them while this
  // task's referencer entry holds them.
  std::vector<std::weak_ptr<CBundle>> dependencyList;
  bool m_IsAsyncComplete = false;

  // The cached task of the item's archive, or a new one (loaded at once or over frames); none
  // for no item. At once is only possible from files: otherwise this throws.
  static std::shared_ptr<CBundle> Get(AbWork& context, const std::shared_ptr<AbResItem>& item, bool imme);

  std::string ToString() const override;
  bool Update() override;
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;
  void Retain(const AbReferencer& referencer) override { mReferenceSet.insert(referencer); }
  void Release(const AbReferencer& referencer, bool bRecursively) override;
  void DoneInvoke() override;
  void Clear() override;

  // Whether this task's own download ended; with the flag, also each direct dependency's.
  bool IsAsyncComplete(bool bRecursively) const;
  // Drops the engine archive; objects already taken out of it stay valid when unloadAll is false.
  void Unload(bool unloadAllLoadedObjects);
  void AddCall(const Callback& cb);
  std::vector<AbReferencer> GetReferenceSet() const { return {mReferenceSet.begin(), mReferenceSet.end()}; }
  void CheckRefObj(const AbReferencer& refObj) const;
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }
  // Adds this task and, the first time, its dependencies, depth first.
  void AddToMap(std::set<std::shared_ptr<CBundle>>& map);
  bool IsDone_Imme() const { return mIsDone || strError || assetbundle; }
  float Progress_Imme() { return IsDone(true) ? 1.f : 0.f; }
  // Whether a download slot is held (for the sweep of a task released while downloading).
  bool downloading() const { return loader && !m_IsAsyncComplete; }

 private:
  void InitBundle(AbWork& context, bool imme, const std::shared_ptr<AbResItem>& item);
  void InitImmeBundle(AbWork& context, const std::shared_ptr<AbResItem>& item);
  void InitAsyncBundle(AbWork& context, const std::shared_ptr<AbResItem>& item);
  void LoadDependency(AbWork& context, bool imme);
  void OnLoadFinish();
  std::shared_ptr<CBundle> self() { return std::static_pointer_cast<CBundle>(shared_from_this()); }

  std::set<AbReferencer> mReferenceSet;
  std::vector<Callback> onDoneCallback;
  std::unique_ptr<ABLoader> loader;
};
