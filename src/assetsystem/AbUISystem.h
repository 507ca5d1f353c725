#pragma once
// The UI load front end: owns the UI load context every load of the game goes through, and adds
// the start-up preload list, a cache of atlas components by name and sprite/template getters.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assetsystem/AbAtlas.h"
#include "assetsystem/AbResBundle.h"
#include "assetsystem/CAsset.h"
#include "assetsystem/CBundle.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

// The asset names a book-preview template lists.
class AbBookRes : public engine::MonoBehaviour {
 public:
  std::vector<std::string> objs;
};

class AbUISystem {
 public:
  AbUISystem();

  std::shared_ptr<AbResBundle> bundle;
  std::vector<std::shared_ptr<AbTask>> m_preLoadData;
  std::shared_ptr<CBundle> confiDataBundle;
  bool mCollectLoaded = false;
  // The debug forms' templates the preload list starts with (overlay, log, test). Their paths are
  // the UI framework's table, above this library, which hands them in when it is linked.
  static inline std::vector<std::string> (*debugFormPaths)() = nullptr;

  void LoadBundleConfig(const std::function<void(bool)>& callback);
  // The manifest's name for the current resource source: "e0868074", or with "?" and the UTC
  // time stamp when the manifest comes from a server.
  static std::string BundleConfigName();

  void PreLoad();
  void PreLoadAsset(enResType resType, const std::string& strAssetName, const CAsset::Callback& finishFunc);
  std::shared_ptr<CBundle> PreLoadBundle(const std::string& strBundleName);
  std::shared_ptr<CAsset> PreLoadAtlas(const std::string& strAtlasName);
  std::shared_ptr<CAsset> PreLoadAtlasTextur(const std::string& strAtlasName);
  void PreLoadBookBanner();
  float GetPreLoadProgress();
  bool IsPreLoadDone();

  std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& s);
  std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& strAtlasName, const std::string& strSpriteName);
  void SetAtlasSprite(engine::Image* image, const std::string& strAtlasName, const std::string& strSpriteName);
  std::shared_ptr<engine::Template> GetGameObject(const std::string& tag, const std::string& assetName);
  std::shared_ptr<engine::Sprite> GetUITexture(const std::string& tag, const std::string& assetName);
  void ReleaseSweep() { bundle->ReleaseSweep(); }

  bool HasAtlas(const std::string& name) const { return m_atlasDict.count(name) != 0; }

 private:
  struct AtlasEntry {
    engine::Handle<AB::AbAtlas> atlas;
    std::shared_ptr<CAsset> task;  // keeps the template's copy that holds the component
  };
  std::shared_ptr<CAsset> PreLoadAtlasFrom(const std::string& folder, const std::string& name);
  // Loads "UI/Atlas/<name>" at once and stores its atlas component; then runs `then` with it.
  void LoadUIAtlas(const std::string& atlasName, const std::function<void(AB::AbAtlas*)>& then);
  std::map<std::string, AtlasEntry> m_atlasDict;
};
