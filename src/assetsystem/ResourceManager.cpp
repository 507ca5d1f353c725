/*
 * Fetches clips and templates by path from the built-in store, and UI templates, textures and
 * atlas sprites through ABSystem::ui. The UI loaders hold the template while they clone it and
 * return the clone alone. Only GetUIAtlas keeps state between calls: it stores each atlas in
 * spriteDates together with the task that loaded it.
 */
#include "assetsystem/ResourceManager.h"

#include "assetsystem/ABSystem.h"
#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"

std::string ResourceLoadTypeName(ResourceLoadType t) {
  return t == ResourceLoadType::AssetBundle ? "AssetBundle" : "RecesourceLoad";
}

std::shared_ptr<engine::AudioClip> ResourceManager::GetAudioTones(const std::string& path) {
  engine::ResourceStore& store = engine::ResourceStore::Get();
  // The path comes without an ending: "hit" is looked for as "music/hit" with .wav or .ogg.
  const std::string full = AudioTonesPath + path;
  // Checked first: the store would log the miss, and a missing sound is not worth a line.
  if (!store.Exists(full, {".wav", ".ogg"})) return nullptr;
  return store.LoadAudioClip(full);
}

ResourceManager::LoadResult ResourceManager::Load(const std::string& path, engine::Transform* parent, bool needInstant) {
  LoadResult r;
  r.prefab = engine::Template::Load(path);
  if (!r.prefab) {
    LOG::Error(engine::Format("Resources Load Error : path is '{0}'", path));
    return r;
  }
  if (needInstant) r.clone = engine::TryInstantiate(r.prefab.get(), parent);
  return r;
}

// resType does not choose the source; it only changes the name at the start of the error line. The
// same holds for LoadAssetBundleUI.
engine::GameObject* ResourceManager::LoadResourcesUI(const std::string& path, ResourceLoadType resType) {
  auto prefab = engine::Template::Load(path);
  if (!prefab) {
    LOG::Error(ResourceLoadTypeName(resType) + ",don't find prefab:" + path);
    return nullptr;
  }
  return engine::TryInstantiate(prefab.get());
}

engine::GameObject* ResourceManager::LoadAssetBundleUI(const std::string& path, ResourceLoadType resType) {
  auto prefab = ABSystem::ui.GetGameObject(AbTag::Global, path);
  if (!prefab) {
    LOG::Error(ResourceLoadTypeName(resType) + ",don't find prefab:" + path);
    return nullptr;
  }
  return engine::TryInstantiate(prefab.get());
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUITexture(const std::string& strSpriteName) {
  return ABSystem::ui.GetUITexture(AbTag::Global, "assets/bundle/UI/UITexture/" + strSpriteName + ".png");
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUISprite(const std::string& strSpriteName) {
  return ABSystem::ui.GetAtlasSprite(strSpriteName);
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUIAtlas(const std::string& atlName, const std::string& spriteName) {
  // Sprites in the atlas carry their file ending, so a caller asks for "deng1" and the lookup uses
  // "deng1.png".
  const std::string name = spriteName + ".png";
  auto it = spriteDates.find(atlName);
  if (it == spriteDates.end()) {
    const std::string path = "assets/bundle/tujiPrefeb/" + atlName + ".prefab";
    AtlasEntry e;
    e.task = ABSystem::ui.bundle->LoadImme(AbTag::Global, ePrefab, path);
    if (!e.task || !e.task->resPrefab()) LOG::Error("缓存中不存在资源:" + path);
    if (e.task) e.atlas = engine::Handle<AB::AbAtlas>(e.task->Get<AB::AbAtlas>());
    // The entry is stored even when the load failed, so later calls for that atlas neither load
    // nor log again.
    it = spriteDates.emplace(atlName, e).first;
  }
  return it->second.atlas ? it->second.atlas->GetSprite(name) : nullptr;
}
