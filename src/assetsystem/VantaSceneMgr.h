#pragma once
// The scene manager: loads scenes by name at once or over frames through its loader, and calls
// the finish callbacks its callers left with it when the engine reports the next loaded scene.
#include <functional>
#include <string>
#include <vector>

#include "assetsystem/SceneLoader.h"
#include "framework/CSingleton.h"

class VantaSceneMgr : public CSingleton<VantaSceneMgr> {
 public:
  using SceneCallback = std::function<void(const std::string& scene, engine::LoadSceneMode mode)>;

  static inline const std::string LaunchScene = "LaunchScene";
  static inline const std::string EmptyScene = "EmptyScene";
  static inline const std::string EmptySceneWithCamera = "EmptySceneWithCamera";
  static inline const std::string SplashScene = "assets/Z_Vanta/bundle/Scenes/SplashScene.vanta";
  static inline const std::string LoginScene = "assets/Z_Vanta/bundle/Scenes/LoginScene.vanta";
  static inline const std::string LobbyScene = "assets/Z_Vanta/bundle/Scenes/LobbyScene.vanta";
  static inline const std::string Battle5v5Scene = "assets/Z_Vanta/bundle/Scenes/5v5.vanta";
  static inline const std::string S03Map02 = "assets/z_s03/scenes/sc_map02.vanta";

  void Init() override;
  void UnInit() override;

  SceneLoader& loader() { return mLoader; }
  void LoadSceneImme(const std::string& sceneName, const SceneCallback& callback);
  void LoadSceneSync(const std::string& sceneName, const SceneCallback& callback);
  void LoadBundleSceneSync(const std::string& tag, const std::string& sceneName, const SceneCallback& callback);
  void LoadBundleSceneImme(const std::string&, const std::string&, const SceneCallback&) {}

 private:
  void OnSceneLoaded(const std::string& scene, engine::LoadSceneMode mode);
  // Main thread only: the pending callbacks are a plain list, run in the order they were added.
  std::vector<SceneCallback> sceneLoaded;
  SceneLoader mLoader;
  int listener_ = 0;
};
