/*
 * Each load request queues its callback and then starts the load, through the engine directly or
 * through mLoader. The engine's scene-loaded event, subscribed to in Init, later runs the queue.
 * Callbacks are not tied to a scene name: whichever scene is reported next calls all that are
 * waiting.
 */
#include "assetsystem/VantaSceneMgr.h"

#include "engine/Engine.h"
#include "framework/LOG.h"

void VantaSceneMgr::Init() {
  CSingleton::Init();
  listener_ = engine::SceneLoading::AddSceneLoaded([this](const std::string& s, engine::LoadSceneMode m) { OnSceneLoaded(s, m); });
}

void VantaSceneMgr::UnInit() {
  CSingleton::UnInit();
  engine::SceneLoading::RemoveSceneLoaded(listener_);
  listener_ = 0;
  mLoader.Reset();
}

void VantaSceneMgr::LoadSceneImme(const std::string& sceneName, const SceneCallback& callback) {
  LOG::Info("load scene:" + sceneName);
  // Queued before the load starts, so a load that reports within this call still finds its
  // callback.
  if (callback) sceneLoaded.push_back(callback);
  engine::Engine::Get().LoadScene(sceneName);
}

void VantaSceneMgr::LoadSceneSync(const std::string& sceneName, const SceneCallback& callback) {
  LOG::Info("load scene:" + sceneName);
  if (callback) sceneLoaded.push_back(callback);
  mLoader.Load("", sceneName, nullptr);
}

void VantaSceneMgr::LoadBundleSceneSync(const std::string& tag, const std::string& sceneName,
                                        const SceneCallback& callback) {
  if (callback) sceneLoaded.push_back(callback);
  mLoader.Load(tag, sceneName, nullptr);
}

void VantaSceneMgr::OnSceneLoaded(const std::string& scene, engine::LoadSceneMode mode) {
  LOG::Info("加载场景成功:" + scene + " sceneLoaded=" +
            (sceneLoaded.empty() ? std::string("null") : std::to_string(sceneLoaded.size()) + " callbacks"));
  if (sceneLoaded.empty()) return;
  std::vector<SceneCallback> calls;
  // Emptied before the calls, so a callback that requests another load queues for the next scene
  // instead of growing the vector being walked.
  calls.swap(sceneLoaded);
  for (auto& c : calls) c(scene, mode);
}
