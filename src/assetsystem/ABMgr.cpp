/*
 * Keeps track of which assets each reference tag holds and polls the tasks that load over frames.
 * The tag methods keep assetTagMap in step with the Retain and Release calls on the assets.
 * OnCreate retains the pools and sets Instance before it calls Init, so Init can rely on both.
 */
#include "assetsystem/ABMgr.h"

#include <stdexcept>

#include "assetsystem/CBundle.h"
#include "framework/ClassPool.h"
#include "framework/GameUtility.h"
#include "framework/LOG.h"

namespace {
const std::string kPoolOwner = "ABManager";
}

ABMgr::ABMgr() = default;

void ABMgr::OnCreate() {
  BasePool<CBundle>::Retain(kPoolOwner);
  BasePool<CAsset>::Retain(kPoolOwner);
  Instance = engine::Handle<ABMgr>(this);
  if (!GameUtility::isEditorMode()) isUseAssetBundle = true;
  Init();
}

void ABMgr::EditorAssertLoadAb(const std::string& assetName) {
  if (assetName.find('\\') != std::string::npos) throw std::runtime_error("asset name路径分隔符必须为[/]");
}

void ABMgr::ClearAssetTag(const std::string& tag) {
  auto it = assetTagMap.find(tag);
  if (it == assetTagMap.end()) return;
  // The set is moved out and its entry erased before the first Release, so a Release that leads
  // back into assetTagMap cannot upset this loop.
  std::set<std::shared_ptr<CAsset>> tasks = std::move(it->second);
  assetTagMap.erase(it);
  for (const auto& t : tasks) {
    if (t)
      t->Release(tag, true);
    else
      LOG::Error("CAsset为空:" + tag);
  }
}

void ABMgr::AddAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset) {
  if (tag.empty() || !asset) return;
  // Retain runs only on the first insertion, so tagging an asset twice with one tag is balanced by
  // a single removal.
  if (assetTagMap[tag].insert(asset).second) asset->Retain(tag);
}

void ABMgr::RemoveAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset) {
  if (tag.empty()) return;
  auto it = assetTagMap.find(tag);
  if (it == assetTagMap.end() || !asset) return;
  if (it->second.erase(asset)) asset->Release(tag, true);
}

std::shared_ptr<engine::Shader> ABMgr::FindShader(const std::string& name) { return engine::Shader::Find(name); }

void ABMgr::PollPass() {
  sw.Reset();
  sw.Start();
  size_t i = 0;
  while (i < abAsyncLoadList.size()) {
    const size_t index = i;
    // This copy keeps the task alive after it is erased from the list, for DoneInvoke and the log
    // line.
    std::shared_ptr<AbTask> task = abAsyncLoadList[i];
    if (task->Update()) {
      ++i;
    } else if (task->IsDone(true)) {
      // Erasing moves the next task into slot i, so i stays as it is. It happens before DoneInvoke
      // because a callback may change the list.
      abAsyncLoadList.erase(abAsyncLoadList.begin() + static_cast<long>(i));
      sw.Stop();
      task->DoneInvoke();
      sw.Start();
    }
    const double ms = sw.ElapsedMilliseconds();
    // Checked after each task, without the callback time: with a budget of 1000 the pass ends at
    // 1001 ms or more. The next pass starts from the front again.
    if (ms >= kPollBudgetMs + 1) {
      sw.Stop();
      LOG::Error("加载时间过长:index=" + std::to_string(index) + " use time=" + std::to_string(static_cast<long>(ms)) +
                 "ms,op = " + task->ToString());
      return;
    }
  }
  sw.Stop();
}

bool ABMgr::UseAssetBundle() {
  ABMgr* m = Instance.get();
  return m && m->isUseAssetBundle;
}

std::shared_ptr<CAsset> ABMgr::PopAsset() {
  if (!ClassPool<CAsset>::Current()) BasePool<CAsset>::Retain(kPoolOwner);
  return ClassPool<CAsset>::Pop();
}

void ABMgr::TagAsset(const std::string& tag, const std::shared_ptr<CAsset>& asset) {
  if (ABMgr* m = Instance.get()) m->AddAssetTag(tag, asset);
}
