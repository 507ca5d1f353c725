/*
 * Runs the start-up preload and serves atlases, sprites and templates through one load context.
 * The preload functions collect retained tasks in m_preLoadData, from which progress and
 * completion are worked out. Atlas loads fill m_atlasDict through callbacks, and the sprite
 * functions read it, some of them loading a missing atlas on demand. PreLoad must run before
 * PreLoadBookBanner, because it clears both the list and the flag that the banner's callback sets.
 * The callbacks capture this object, so it must outlive pending loads.
 */
#include "assetsystem/AbUISystem.h"

#include "assetsystem/ABMgr.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "engine/Debug.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/GameDataMgr.h"
#include "framework/LOG.h"
#include "framework/UserDataManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<AbBookRes>("AbBookRes").Field("objs", &AbBookRes::objs);
});

}  // namespace

AbUISystem::AbUISystem() : bundle(std::make_shared<AbResBundle>()) {}

// Without a GameDataMgr the source counts as 1, a server. The time stamp gives a new address as
// time passes, so a cache keyed by address does not answer with an old manifest: at 1700000000 the
// name is "e0868074?1700000000".
std::string AbUISystem::BundleConfigName() {
  int type = GameDataMgr::HasInstance() ? GameDataMgr::Instance()->ResourceType : 1;
  if (type != 0) {
    LOG::Info("加载服务端的配置");
    return "e0868074?" + std::to_string(GameDataMgr::GetLocalUtcTimestamp());
  }
  LOG::Info("加载本地配置");
  return "e0868074";
}

void AbUISystem::LoadBundleConfig(const std::function<void(bool)>& callback) {
  bundle->LoadBundleConfig(BundleConfigName(), callback);
}

// Clearing mCollectLoaded keeps IsPreLoadDone false until the banner's callback has added its
// assets.
void AbUISystem::PreLoad() {
  mCollectLoaded = false;
  m_preLoadData.clear();
  LOG::Info("开始添加预加载资源");
  if (debugFormPaths)
    for (const std::string& path : debugFormPaths()) PreLoadAsset(ePrefab, path, nullptr);
  PreLoadBundle("assets/bundle/resident.ab");
  PreLoadBundle("assets/bundle/Role.ab");
  PreLoadBundle("assets/bundle/Music.ab");
  PreLoadAtlas("LoadSprite");
  PreLoadAtlasTextur("datu");
  confiDataBundle = PreLoadBundle("assets/bundle/data.ab");
  LOG::Info("预加载资源添加完成");
}

void AbUISystem::PreLoadAsset(enResType resType, const std::string& strAssetName, const CAsset::Callback& finishFunc) {
  auto task = bundle->LoadAsync(AbTag::Global, resType, strAssetName, finishFunc);
  // A load that yields no task is logged and stays out of the list, so it does not hold back
  // progress or completion.
  if (!task) {
    engine::Debug::LogError("预加载失败:type=" + ResTypeName(resType) + "," + strAssetName);
    return;
  }
  task->Retain(static_cast<const void*>(this));
  m_preLoadData.push_back(task);
}

// Returns null and adds nothing when asset bundles are not in use, so confiDataBundle may be null
// after PreLoad.
std::shared_ptr<CBundle> AbUISystem::PreLoadBundle(const std::string& strBundleName) {
  if (!ABMgr::UseAssetBundle()) {
    LOG::Info("加载0个资源");
    return nullptr;
  }
  // The manifest lookup compares exact text, so the name is normalized first.
  std::string name = AbUtility::NormalizerAbName(strBundleName);
  LOG::Info("abFileName:" + name);
  LOG::Info("context:AbResBundle");
  std::shared_ptr<AbResItem> item;
  if (bundle->resConfig)
    item = bundle->resConfig->GetConfigItemByAbName(name);
  else
    engine::Debug::LogError("ab资源包不存在:" + name);
  std::shared_ptr<CBundle> task = CBundle::Get(*bundle, item, false);
  if (!task) {
    engine::Debug::LogError("预加载失败:bundle=" + strBundleName);
    return nullptr;
  }
  task->Retain(static_cast<const void*>(this));
  m_preLoadData.push_back(task);
  return task;
}

// The cache key is the name without its folder, so an atlas of the same name from the other folder
// replaces the entry.
std::shared_ptr<CAsset> AbUISystem::PreLoadAtlasFrom(const std::string& folder, const std::string& name) {
  auto task = bundle->LoadAsync(AbTag::Global, eAtlas, folder + name + ".prefab", nullptr);
  if (!task) {
    engine::Debug::LogError("预加载图集失败:" + name);
    return nullptr;
  }
  task->Retain(static_cast<const void*>(this));
  task->AddCall([this, name](std::shared_ptr<CAsset> t) {
    // A failed load still stores an entry, with an empty handle. The lookups use this to tell an
    // atlas that failed from one that was not loaded.
    AB::AbAtlas* atlas = t ? t->Get<AB::AbAtlas>() : nullptr;
    // A name loaded again keeps the newest component.
    m_atlasDict[name] = AtlasEntry{engine::Handle<AB::AbAtlas>(atlas), t};
  });
  m_preLoadData.push_back(task);
  return task;
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAtlas(const std::string& strAtlasName) {
  return PreLoadAtlasFrom("assets/bundle/atlas/", strAtlasName);
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAtlasTextur(const std::string& strAtlasName) {
  return PreLoadAtlasFrom("assets/bundle/tujiPrefeb/", strAtlasName);
}

// This task is not put in m_preLoadData; the assets it names are. A missing template counts as an
// empty list, so the flag is still set and the preload can finish.
void AbUISystem::PreLoadBookBanner() {
  bundle->LoadAsync(AbTag::Global, ePrefab, "assets/bundle/bookpreview.prefab", [this](std::shared_ptr<CAsset> t) {
    AbBookRes* res = t ? t->Get<AbBookRes>() : nullptr;
    std::vector<std::string> names = res ? res->objs : std::vector<std::string>{};
    std::string resVer = UserDataManager::Instance().ResVersion;
    if (t && t->abConfigItem)
      LOG::Error("res count:" + std::to_string(names.size()) + ":" + t->abConfigItem->fileHashName + ",resVer=" + resVer);
    else
      LOG::Error("res count:" + std::to_string(names.size()) + ",resVer=" + resVer);
    for (const auto& n : names) PreLoadAsset(eObject, n, nullptr);
    // Set after the names are queued, so IsPreLoadDone cannot report completion while they are
    // still being added.
    mCollectLoaded = true;
  });
}

float AbUISystem::GetPreLoadProgress() {
  if (m_preLoadData.empty()) {
    LOG::Info("资源数为0");
    return 0.f;
  }
  LOG::Info("资源数为：" + std::to_string(m_preLoadData.size()));
  // Tasks count equally whatever their size: progress of 1, 0.5 and 0 gives 0.5.
  float sum = 0;
  for (auto& t : m_preLoadData) sum += t->Progress(true);
  return sum / static_cast<float>(m_preLoadData.size());
}

// An empty list counts as not done. The check stops at the first unfinished task, so the tasks
// before it get DoneInvoke again on the next call. Nothing run by DoneInvoke may add to
// m_preLoadData, since that would invalidate the loop's iterators.
bool AbUISystem::IsPreLoadDone() {
  if (!mCollectLoaded || m_preLoadData.empty()) return false;
  for (auto& t : m_preLoadData) {
    if (!t->IsDone(true)) return false;
    t->DoneInvoke();
  }
  return true;
}

// On failure no entry is stored and `then` is not called, so a later request tries the load again.
void AbUISystem::LoadUIAtlas(const std::string& atlasName, const std::function<void(AB::AbAtlas*)>& then) {
  auto task = bundle->LoadImme(AbTag::Global, eAtlas, "UI/Atlas/" + atlasName);
  if (!task) return;
  task->Retain(static_cast<const void*>(this));
  task->AddCall([this, atlasName, then](std::shared_ptr<CAsset> t) {
    AB::AbAtlas* atlas = t->Get<AB::AbAtlas>();
    if (!atlas) {
      LOG::Error("加载图集失败:" + atlasName);
      return;
    }
    m_atlasDict[atlasName] = AtlasEntry{engine::Handle<AB::AbAtlas>(atlas), t};
    if (then) then(atlas);
  });
}

std::shared_ptr<engine::Sprite> AbUISystem::GetAtlasSprite(const std::string& s) {
  // The text is split at the first slash: "shop/icon/red" means sprite "icon/red" in atlas "shop".
  // Without a slash the result is null.
  size_t slash = s.find('/');
  if (slash == std::string::npos) return nullptr;
  std::string atlasName = s.substr(0, slash);
  std::string spriteName = s.substr(slash + 1);
  auto it = m_atlasDict.find(atlasName);
  if (it != m_atlasDict.end() && it->second.atlas) return it->second.atlas->GetSprite(spriteName);
  LoadUIAtlas(atlasName, nullptr);
  // The map is searched again because the load's callback may have added the entry since the first
  // lookup.
  it = m_atlasDict.find(atlasName);
  if (it != m_atlasDict.end() && it->second.atlas) return it->second.atlas->GetSprite(spriteName);
  return nullptr;
}

// Unlike the one-argument form, this reads the cache and does not start a load; a miss is logged
// and gives null.
std::shared_ptr<engine::Sprite> AbUISystem::GetAtlasSprite(const std::string& strAtlasName,
                                                           const std::string& strSpriteName) {
  auto it = m_atlasDict.find(strAtlasName);
  if (it == m_atlasDict.end()) {
    LOG::Error("图集未加载:" + strAtlasName);
    return nullptr;
  }
  if (!it->second.atlas) {
    LOG::Error("加载图集失败:" + strAtlasName);
    return nullptr;
  }
  return it->second.atlas->GetSprite(strSpriteName);
}

void AbUISystem::SetAtlasSprite(engine::Image* image, const std::string& strAtlasName,
                                const std::string& strSpriteName) {
  if (!image) return;
  auto it = m_atlasDict.find(strAtlasName);
  if (it != m_atlasDict.end()) {
    // An entry with an empty handle leaves the image as it is and does not start another load.
    if (it->second.atlas) image->set_sprite(it->second.atlas->GetSprite(strSpriteName));
    return;
  }
  // The image may be destroyed before the callback runs, so a handle is captured and tested there
  // instead of the raw pointer.
  engine::Handle<engine::Image> target(image);
  LoadUIAtlas(strAtlasName, [target, strSpriteName](AB::AbAtlas* atlas) {
    if (target) target->set_sprite(atlas->GetSprite(strSpriteName));
  });
}

// Loads at once under the caller's tag. A missing task and a task without a template both give
// null and the same log line.
std::shared_ptr<engine::Template> AbUISystem::GetGameObject(const std::string& tag, const std::string& assetName) {
  auto task = bundle->LoadImme(tag, ePrefab, assetName);
  auto prefab = task ? task->resPrefab() : nullptr;
  if (!prefab) LOG::Error("缓存中不存在资源:" + assetName);
  return prefab;
}

std::shared_ptr<engine::Sprite> AbUISystem::GetUITexture(const std::string& tag, const std::string& assetName) {
  auto task = bundle->LoadImme(tag, eSprite, assetName);
  auto sprite = task ? task->resSprite() : nullptr;
  if (!sprite) LOG::Error("资源不存在:" + assetName);
  return sprite;
}
