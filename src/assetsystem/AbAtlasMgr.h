#pragma once
// The atlas manager: atlas components by atlas number and by texture, sprites set on images.
// Start-up creates it and quit destroys it; the game's screens find their sprites through
// LoadSpriteHelper instead, so nothing calls it yet.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assetsystem/AbAtlas.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "framework/CSingleton.h"

enum enAtlas : int32_t {
  Share = 0,
  Item = 1,
  Singin = 2,
  Main = 3,
  Setting = 4,
  Shop = 5,
  Map = 6,
  GameLoading = 7,
  Game = 8,
  Game2 = 9,
  Count = 10,
};

class AbAtlasMgr : public CSingleton<AbAtlasMgr> {
 public:
  using AtlasCallback = std::function<void(AB::AbAtlas*)>;

  void Init() override {}
  std::shared_ptr<engine::Material> defaultGreyMat();

  void Add(const std::shared_ptr<engine::Texture2D>& tex, AB::AbAtlas* data);
  void Remove(const std::shared_ptr<engine::Texture2D>& tex) { atlasDict.erase(tex); }
  AB::AbAtlas* Get(const std::shared_ptr<engine::Texture2D>& tex) const;

  AB::AbAtlas* GetUIAtlas(const std::string& atlasName);
  void LoadAtlas(enAtlas key, const std::string& assetName, AtlasCallback callback);
  AB::AbAtlas* Get(enAtlas key);
  void SetSprite(engine::Image* img, enAtlas key, const std::string& sptName, bool applyMaterial, bool nativeSize);
  // Greys or restores every UI graphic of `go` and below, inactive ones included.
  // Greys (or restores) every graphic under go, hidden ones included, through the UI library's
  // grey component, which that library hands in as greyGraphic when it is linked.
  void SetGrey(engine::GameObject* go, bool isGrey);
  static inline void (*greyGraphic)(engine::Graphic* graphic, bool isGrey) = nullptr;

  std::map<enAtlas, std::string> m_atlasNameMap;

 private:
  std::shared_ptr<engine::Material> _defaultGreyMat;
  std::map<std::shared_ptr<engine::Texture2D>, engine::Handle<AB::AbAtlas>> atlasDict;
  std::map<enAtlas, engine::Handle<AB::AbAtlas>> m_atlasLoadedMap;
};
