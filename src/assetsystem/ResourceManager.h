#pragma once
// Path-based getters: sound clips from the built-in folder "music/", templates from the store, and
// sprites and templates through the UI load front end.
#include <map>
#include <memory>
#include <string>

#include "assetsystem/AbAtlas.h"
#include "assetsystem/CAsset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/templates/Template.h"
#include "framework/Singleton.h"

enum class ResourceLoadType : int32_t { RecesourceLoad = 0, AssetBundle = 1 };
std::string ResourceLoadTypeName(ResourceLoadType t);

class ResourceManager : public Singleton<ResourceManager> {
 public:
  static inline const std::string UITexturePath = "assets/bundle/UI/UITexture/";
  static inline const std::string AudioTonesPath = "music/";

  void Init() override {}
  // The clip "music/" + path, or null (silently: a missing sound is simply not played).
  std::shared_ptr<engine::AudioClip> GetAudioTones(const std::string& path);

  // The template at path, or (needInstant) a clone of it under the parent. Both empty when the
  // template is missing.
  struct LoadResult {
    std::shared_ptr<engine::Template> prefab;
    engine::GameObject* clone = nullptr;
  };
  LoadResult Load(const std::string& path, engine::Transform* parent, bool needInstant);
  engine::GameObject* LoadResourcesUI(const std::string& path, ResourceLoadType resType);
  engine::GameObject* LoadAssetBundleUI(const std::string& path, ResourceLoadType resType);
  std::shared_ptr<engine::Sprite> GetUITexture(const std::string& strSpriteName);
  std::shared_ptr<engine::Sprite> GetUISprite(const std::string& strSpriteName);
  std::shared_ptr<engine::Sprite> GetUIAtlas(const std::string& atlName, const std::string& spriteName);

 private:
  struct AtlasEntry {
    engine::Handle<AB::AbAtlas> atlas;
    std::shared_ptr<CAsset> task;  // keeps the template's copy that carries the component
  };
  std::map<std::string, AtlasEntry> spriteDates;
};

// Resource paths named beside the resource facade; no screen of this game loads them.
struct ResPathDefine {
  static inline const std::string Loading = "loading";
  static inline const std::string UIRoot = "Prefabs/UI/UIRoot";
  static inline const std::string UIScrollGroupItem = "Prefabs/UIPrefabs/Modules/Base/UIScrollGroupItem";
  static inline const std::string LoadingUIPanel = "Prefabs/UIPrefabs/Modules/LoadingUIPanel/LoadingUIPanel";
  static inline const std::string MatchTypeUIPanel = "Prefabs/UIPrefabs/Modules/LoadingUIPanel/MatchTypeUIPanel";
  static inline const std::string MatchingUIPanel = "Prefabs/UIPrefabs/Modules/LoadingUIPanel/MatchingUIPanel";
  static inline const std::string RegisterUIPanel = "Prefabs/UIPrefabs/Modules/LoadingUIPanel/RegisterUIPanel";
  static inline const std::string CreateUserPanel = "Prefabs/UIPrefabs/Modules/CreateUserPanel/CreateUserPanel";
  static inline const std::string MainUIPanel = "Prefabs/UIPrefabs/Modules/MainUIPanel/MainUIPanel";
  static inline const std::string GameMenuUIPanel = "Prefabs/UIPrefabs/Modules/MainUIPanel/GameMenuUIPanel";
  static inline const std::string HeroControlPanel = "Prefabs/UIPrefabs/Modules/HeroControlPanel/HeroControlPanel";
  static inline const std::string HeroDisplayPrefab = "Prefabs/UIPrefabs/Modules/HeroDisplay/HeroDisplayGameObject";
  static inline const std::string HeroSelectUIPanel = "Prefabs/UIPrefabs/Modules/HeroSelectUIPanel/HeroSelectUIPanel";
  static inline const std::string HeroCollectUIPanel = "Prefabs/UIPrefabs/Modules/HeroCollectUIPanel/HeroCollectUIPanel";
  static inline const std::string HeroDetailUIPanel = "Prefabs/UIPrefabs/Modules/HeroCollectUIPanel/HeroDetailUIPanel";
  static inline const std::string BattleSettlementUIPanel =
      "Prefabs/UIPrefabs/Modules/BattleSettlementUIPanel/BattleSettlementUIPanel";
  static inline const std::string MallUIPanel = "Prefabs/UIPrefabs/Modules/MallUIPanel/MallUIPanel";
  static inline const std::string HeroHPBar = "Prefabs/UIPrefabs/Modules/HeroHPBar/HeroHPBar";
  static inline const std::string GameTipsUIPanel = "Prefabs/UIPrefabs/Modules/Base/GameTipsUIPanel";
  static inline const std::string AlertUIPanel = "Prefabs/UIPrefabs/Modules/Base/AlertUIPanel";
  static inline const std::string SkillIconPath = "Textures/UITexture/Battle/Skill/";
  static inline const std::string HeroHeadTexture = "Textures/UITextures/RoleHead/";
  static inline const std::string MallItemTexture = "Textures/UITextures/MallUIPanel/";
};
