/*
 * Finds a sprite by loading its atlas template once and then asking the SpriteData on it. The
 * cache entry holds the task, which keeps that component's object in use between calls.
 */
#include "assetsystem/LoadSpriteHelper.h"

#include "assetsystem/ABSystem.h"
#include "engine/AsciiCase.h"
#include "engine/templates/TypeRegistry.h"

std::map<std::string, LoadSpriteHelper::Entry>& LoadSpriteHelper::spriteDates() {
  static std::map<std::string, Entry> m;
  return m;
}

std::shared_ptr<engine::Sprite> LoadSpriteHelper::LoadSprite(const std::string& atlName, const std::string& spriteName) {
  auto& cache = spriteDates();
  auto it = cache.find(atlName);
  // An entry whose copy went with its scene is found again like a first use.
  if (it == cache.end() || !it->second.data) {
    std::shared_ptr<CAsset> task =
        ABSystem::ui.bundle->LoadImme(AbTag::Null, ePrefab, "Phone/UI/atl_" + engine::AsciiLower(atlName));
    SpriteData* data = task ? task->Get<SpriteData>() : nullptr;
    if (!data) return nullptr;
    // Replaces a stale entry under the same name; a plain insert would keep the old one with its
    // dead handle.
    it = cache.insert_or_assign(atlName, Entry{task, engine::Handle<SpriteData>(data)}).first;
  }
  return it->second.data->GetSprite(spriteName);
}

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<AtlasTest>("AtlasTest"); });
}  // namespace
