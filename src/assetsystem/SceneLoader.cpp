/*
 * Runs a scene load as one coroutine on a host component, first waiting for the bundle and then
 * for the engine's scene operation. Load clears what the former load left, records the path and
 * bundle and registers a callback that sets mIsLoadAbFinish; the coroutine goes on only when the
 * bundle is done and that flag is set. Callers follow the load by polling nProgress.
 */
#include "assetsystem/SceneLoader.h"

#include <filesystem>

#include "assetsystem/ABMgr.h"
#include "assetsystem/CBundle.h"
#include "framework/GameFrameworkImpl.h"
#include "framework/LOG.h"

namespace {
// Routines run on the start component; before it exists (tests, tools) on the asset manager,
// which lives on the same start object.
engine::MonoBehaviour* Host() {
  if (GameFrameworkImpl* g = GameFrameworkImpl::Instance()) return g;
  return ABMgr::Instance.get();
}
}  // namespace

void SceneLoader::Load(const std::string&, const std::string& scenePath, const std::shared_ptr<CBundle>& bundle) {
  // The path stays set after a load has ended, so the same scene is refused until Reset clears it.
  if (scenePath == m_curScenePath) {
    LOG::Warn("场景已经在加载中:" + scenePath);
    return;
  }
  // Must come before the fields below are filled, since it clears them, and before a new token is
  // made, so that callbacks of the former load find theirs expired.
  Reset();
  // The engine is asked for the scene by bare name: "scenes/Main.x" gives "Main".
  levelName = std::filesystem::path(scenePath).stem().string();
  m_curScenePath = scenePath;
  mAbLoadData = bundle;
  if (bundle) {
    loadToken_ = std::make_shared<char>();
    std::weak_ptr<char> token = loadToken_;
    bundle->AddCall([this, token](std::shared_ptr<CBundle>) {
      if (token.expired()) return;
      LOG::Info("加载场景assetbundle完成:" + levelName);
      mIsLoadAbFinish = true;
    });
  } else {
    LOG::Info("加载场景assetbundle完成:" + levelName);
    mIsLoadAbFinish = true;
  }
  engine::MonoBehaviour* host = Host();
  if (!host) {
    LOG::Error("no start component to load the scene " + scenePath + " over frames");
    return;
  }
  mCoroutine = host->StartCoroutine(LoadAssetBundleProcess(this, bundle));
}

void SceneLoader::Reset() {
  LOG::Info("Scene Mgr Loader Reset");
  mIsLoadAbFinish = false;
  nCurProgress = 0;
  levelName.clear();
  m_curScenePath.clear();
  mAbLoadData.reset();
  loadToken_.reset();
  if (mCoroutine) {
    if (engine::MonoBehaviour* host = Host()) host->StopCoroutine(mCoroutine);
    mCoroutine = {};
  }
  mAsync.reset();
}

// The bundle is taken by value so that the coroutine's own copy keeps it alive across the waits.
engine::Routine SceneLoader::LoadAssetBundleProcess(SceneLoader* self, std::shared_ptr<CBundle> bundle) {
  LOG::Info("load scene res is start!!!");
  if (bundle) {
    while (!bundle->IsDone(true)) {
      // The archive fills the first half of the scale: progress 0.75 gives 75 / 2 = 37.
      self->nCurProgress = static_cast<int>(bundle->Progress(true) * 100) / 2;
      co_await engine::NextFrame{};
    }
  }
  self->nCurProgress = 50;
  while (!self->mIsLoadAbFinish) {
    // The archive reports done before its done callbacks have run.
    LOG::Info("mIsLoadAbFinish is false");
    co_await engine::NextFrame{};
  }
  LOG::Info("场景bundle加载完成:" + std::to_string(self->nCurProgress));
  co_await LoadSceneProcess(self);
}

engine::Routine SceneLoader::LoadSceneProcess(SceneLoader* self) {
  if (ABMgr::UseAssetBundle()) {
    self->mAsync = engine::SceneLoading::LoadSceneAsync(self->levelName);
    if (!self->mAsync) LOG::Error("mAsync is null:True,levelName:" + self->levelName);
  }
  // With no operation, because bundles are off or the engine gave none, the first pass sets 100
  // and ends.
  for (;;) {
    if (!self->mAsync || self->mAsync->isDone()) {
      self->nCurProgress = 100;
      co_return;
    }
    // The scene fills the second half: progress 0.5 gives 50 / 2 + 50 = 75.
    self->nCurProgress = static_cast<int>(self->mAsync->progress() * 100) / 2 + 50;
    co_await engine::NextFrame{};
  }
}
