/*
 * Finds atlas components by number, texture or prefab name, loads them when needed and puts their
 * sprites on images. Get, LoadAtlas and SetSprite share m_atlasLoadedMap, and m_atlasNameMap gives
 * the asset to load for a number, so a number missing from both yields nothing.
 */
#include "assetsystem/AbAtlasMgr.h"

#include "assetsystem/ABSystem.h"

std::shared_ptr<engine::Material> AbAtlasMgr::defaultGreyMat() {
  // Made at the first call and then shared, so a change to this material shows for every user of
  // it.
  if (!_defaultGreyMat) _defaultGreyMat = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default_Grey"));
  return _defaultGreyMat;
}

void AbAtlasMgr::Add(const std::shared_ptr<engine::Texture2D>& tex, AB::AbAtlas* data) {
  // The key owns a share of the texture, which therefore stays alive until Remove; a second Add
  // for it replaces the atlas.
  atlasDict[tex] = engine::Handle<AB::AbAtlas>(data);
}

AB::AbAtlas* AbAtlasMgr::Get(const std::shared_ptr<engine::Texture2D>& tex) const {
  auto it = atlasDict.find(tex);
  return it == atlasDict.end() ? nullptr : it->second.get();
}

AB::AbAtlas* AbAtlasMgr::GetUIAtlas(const std::string& atlasName) {
  // With no live manager the load goes straight to the UI front end. Either way "shop" becomes
  // "assets/bundle/atlas/shop.prefab".
  ABMgr* mgr = ABSystem::Instance.get();
  auto task = mgr ? mgr->LoadImme(AbTag::Debug, ePrefab, "assets/bundle/atlas/" + atlasName + ".prefab", true)
                  : ABSystem::ui.bundle->LoadImme(AbTag::Debug, ePrefab, "assets/bundle/atlas/" + atlasName + ".prefab");
  return task ? task->Get<AB::AbAtlas>() : nullptr;
}

void AbAtlasMgr::LoadAtlas(enAtlas key, const std::string& assetName, AtlasCallback callback) {
  ABMgr* mgr = ABSystem::Instance.get();
  // The manager may be gone by the time the load ends (quit), so it is looked up again then.
  CAsset::Callback done = [key, callback](std::shared_ptr<CAsset> task) {
    AB::AbAtlas* atlas = task ? task->Get<AB::AbAtlas>() : nullptr;
    if (HasInstance()) {
      auto& loaded = Instance()->m_atlasLoadedMap;
      // A live atlas already stored is kept, for instance when two loads of one key overlap; an
      // empty handle is replaced.
      if (!loaded.count(key) || !loaded[key]) loaded[key] = engine::Handle<AB::AbAtlas>(atlas);
    }
    // The callback also runs after a failed load, with null, so it must test its argument.
    if (callback) callback(atlas);
  };
  if (!mgr) {
    // Without a manager the callback has already run when LoadAtlas returns.
    done(nullptr);
    return;
  }
  mgr->LoadAsync(AbTag::Atlas, ePrefab, assetName, done, true);
}

AB::AbAtlas* AbAtlasMgr::Get(enAtlas key) {
  // An empty handle counts as not loaded and leads to a fresh load.
  if (auto it = m_atlasLoadedMap.find(key); it != m_atlasLoadedMap.end() && it->second) return it->second.get();
  auto name = m_atlasNameMap.find(key);
  if (name == m_atlasNameMap.end()) return nullptr;
  auto task = ABSystem::ui.bundle->LoadImme(AbTag::Atlas, ePrefab, name->second);
  AB::AbAtlas* atlas = task ? task->Get<AB::AbAtlas>() : nullptr;
  // A failed load stores an empty handle, so the next Get tries again.
  m_atlasLoadedMap[key] = engine::Handle<AB::AbAtlas>(atlas);
  return atlas;
}

void AbAtlasMgr::SetSprite(engine::Image* img, enAtlas key, const std::string& sptName, bool, bool nativeSize) {
  if (AB::AbAtlas* atlas = m_atlasLoadedMap.count(key) ? m_atlasLoadedMap[key].get() : nullptr) {
    atlas->SetSprite(img, sptName, false, nativeSize);
    return;
  }
  auto name = m_atlasNameMap.find(key);
  if (name == m_atlasNameMap.end()) return;
  // The image may be destroyed before the load ends, so the callback holds a handle and tests it
  // instead of keeping the raw pointer.
  engine::Handle<engine::Image> target(img);
  LoadAtlas(key, name->second, [target, sptName, nativeSize](AB::AbAtlas* atlas) {
    if (atlas && target) atlas->SetSprite(target.get(), sptName, false, nativeSize);
  });
}

void AbAtlasMgr::SetGrey(engine::GameObject* go, bool isGrey) {
  // Does nothing until greyGraphic has been set.
  if (!go || !greyGraphic) return;
  for (engine::Graphic* graphic : go->GetComponentsInChildren<engine::Graphic>(true)) greyGraphic(graphic, isGrey);
}
