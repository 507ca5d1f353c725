/*
 * Turns picture paths in templates into named sprites and finds them again by name. The
 * registration object, built during static initialization, gives the type registry a loader for
 * sprite references and a property that copies them into and out of the sprites list. GetSprite
 * searches that list through an index built at the first lookup.
 */
#include "assetsystem/SpriteData.h"

#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"

namespace {

std::shared_ptr<AtlasSpriteRef> LoadAtlasSprite(const std::string& path) {
  auto base = engine::ResourceStore::Get().LoadSprite(path);
  if (!base) return nullptr;
  std::string file = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (file.find('.') == std::string::npos) file += ".png";
  // One named copy per path, so every template naming the picture shares the same sprite.
  static std::map<std::string, std::weak_ptr<engine::Sprite>> named;
  // The map holds weak pointers, so a sprite nobody uses is freed and made again on demand. A copy
  // whose texture is no longer the store's is replaced.
  std::shared_ptr<engine::Sprite> s = named[path].lock();
  if (!s || s->texture != base->texture) {
    // Copied so that the new name does not change the store's own sprite.
    s = std::make_shared<engine::Sprite>(*base);
    s->name = file;
    named[path] = s;
  }
  return std::make_shared<AtlasSpriteRef>(AtlasSpriteRef{s});
}

const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.RegisterResourceKind<AtlasSpriteRef>("atlas sprite", LoadAtlasSprite);
  r.Register<SpriteData>("SpriteData")
      .Property(
          "sprites",
          [](const SpriteData& d) {
            std::vector<std::shared_ptr<AtlasSpriteRef>> out;
            for (const auto& s : d.sprites) out.push_back(std::make_shared<AtlasSpriteRef>(AtlasSpriteRef{s}));
            return out;
          },
          [](SpriteData& d, std::vector<std::shared_ptr<AtlasSpriteRef>> v) {
            d.sprites.clear();
            for (const auto& ref : v) d.sprites.push_back(ref ? ref->sprite : nullptr);
          });
});

}  // namespace

std::shared_ptr<engine::Sprite> SpriteData::GetSprite(const std::string& spName) {
  // Null entries are skipped but still count as positions: a null followed by "a.png" stores 1 for
  // "a.png".
  if (Index.empty()) {
    // The first sprite of a name keeps the name.
    for (size_t i = 0; i < sprites.size(); ++i)
      if (sprites[i]) Index.emplace(sprites[i]->name, static_cast<int>(i));
  }
  auto it = Index.find(spName);
  if (it == Index.end() || it->second < 0 || static_cast<size_t>(it->second) >= sprites.size()) {
    // A miss leaves 0, the same as a hit on the first sprite, so only the returned pointer tells
    // them apart.
    indexS = 0;
    return nullptr;
  }
  indexS = it->second;
  return sprites[static_cast<size_t>(indexS)];
}
