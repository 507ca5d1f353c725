#pragma once
// The asset-manager component of the start scene. It must exist before the first screen loads:
// its creation makes the task pools, and every load of the game goes through its static UI front
// end `ui` (ABSystem::ui.bundle).
#include "assetsystem/ABMgr.h"
#include "assetsystem/AbUISystem.h"

class ABSystem : public ABMgr {
 public:
  static inline AbUISystem ui;
  // The live component; empty before the start scene and after it is gone.
  static inline engine::Handle<ABSystem> Instance;
  static constexpr float kSweepSeconds = 5.0f;

  float lastProcessTime = 0;

  void OnCreate() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void Init() override {}
  void GC() override;
  AssetObject LoadAssetInEditor(const std::string&, std::type_index) override { return {}; }
  std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType, const std::string& strAssetName,
                                    const CAsset::Callback& finishFunc, bool isAbRes = true) override {
    return ui.bundle->LoadAsync(refTag, resType, strAssetName, finishFunc, isAbRes);
  }
  std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType, const std::string& strAssetName,
                                   bool isAbRes = true) override {
    return ui.bundle->LoadImme(refTag, resType, strAssetName, isAbRes);
  }
};
