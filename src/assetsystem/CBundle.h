#pragma once
// Archive task: one asset archive, shared by every asset task that takes objects out of it. Only a
// manifest item leads here, and nothing in the game downloads a manifest, so this is the part the
// asset road needs: the cache by stored file name, referencers, progress and unloading. Fetching
// an archive file comes with the archive road; until then an archive task ends without archive
// and its assets fail with "加载bundle失败".
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assetsystem/AbTask.h"
#include "engine/Delegate.h"
#include "engine/media/AssetArchive.h"

class CBundle : public AbTask {
 public:
  using Callback = engine::Delegate<void(std::shared_ptr<CBundle>)>;

  bool IsLoadImme = false;
  std::shared_ptr<engine::AssetArchive> assetbundle;
  std::vector<std::shared_ptr<CBundle>> dependencyList;
  bool m_IsAsyncComplete = false;

  // The cached task of the item's archive, or a new one entered into the context's cache; none
  // for no item.
  static std::shared_ptr<CBundle> Get(AbWork& context, const std::shared_ptr<AbResItem>& item, bool imme);

  bool Update() override { return false; }
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;
  void Retain(const AbReferencer& referencer) override { mReferenceSet.insert(referencer); }
  void Release(const AbReferencer& referencer, bool bRecursively) override;
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }
  void AddCall(const Callback& cb);
  void DoneInvoke() override;
  // Drops the engine archive; objects already taken out of it stay valid when unloadAll is false.
  void Unload(bool unloadAll);
  void Clear() override;
  std::string ToString() const override;

 private:
  std::set<AbReferencer> mReferenceSet;
  std::vector<Callback> callbacks_;
};
