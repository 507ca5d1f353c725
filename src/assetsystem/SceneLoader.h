#pragma once
// Loads one scene over frames: first waits for its archive (when it has one), then lets the engine
// load the scene, keeping a progress of 0 to 100 (0-49 archive, 50 archive done, 50-99 scene,
// 100 at the end).
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/SceneLoading.h"

class CBundle;

class SceneLoader {
 public:
  std::string levelName;
  std::string m_curScenePath;

  void Load(const std::string& tag, const std::string& scenePath, const std::shared_ptr<CBundle>& bundle);
  void Reset();
  int nProgress() const { return nCurProgress; }
  const std::shared_ptr<CBundle>& sceneLoadData() const { return mAbLoadData; }

 private:
  static engine::Routine LoadAssetBundleProcess(SceneLoader* self, std::shared_ptr<CBundle> bundle);
  static engine::Routine LoadSceneProcess(SceneLoader* self);
  void OnLoadFinish() {}

  bool mIsLoadAbFinish = false;
  std::shared_ptr<engine::AsyncOperation> mAsync;
  int nCurProgress = 0;
  engine::Coroutine mCoroutine;
  std::shared_ptr<CBundle> mAbLoadData;
  // Renewed by every load: an archive callback of an earlier load, or one that outlives the
  // loader, finds its token gone and does nothing.
  std::shared_ptr<char> loadToken_;
};
