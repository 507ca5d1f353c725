/*
 * Spreads a scene load over several frames and tells listeners when a scene was built.
 * LoadSceneAsync queues an operation, and a single Update hook, added on first use, raises its
 * progress and then asks the engine for the scene. RaiseSceneLoaded completes the matching
 * operations before it calls the listeners. Listeners and queue live in one function-local state.
 */
#include "engine/SceneLoading.h"

#include <algorithm>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {
struct State {
  std::vector<std::pair<int, SceneLoading::Listener>> listeners;
  int next = 1;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  bool hooked = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

int SceneLoading::AddSceneLoaded(Listener l) {
  state().listeners.emplace_back(state().next, std::move(l));
  return state().next++;
}

void SceneLoading::RemoveSceneLoaded(int id) {
  std::erase_if(state().listeners, [id](const auto& p) { return p.first == id; });
}

void SceneLoading::RaiseSceneLoaded(const std::string& scene) {
  // An operation whose scene was just built is done before anyone hears of the scene.
  auto& pending = state().pending;
  // An operation for the same scene whose progress is still climbing has not been requested yet,
  // so it stays pending.
  for (auto& op : pending)
    if (op->requested_ && op->scene_ == scene) op->progress_ = 1.f, op->done_ = true;
  std::erase_if(pending, [](const auto& op) { return op->done_; });
  auto listeners = state().listeners;  // a listener may remove itself
  for (auto& [id, l] : listeners) l(scene, LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> SceneLoading::LoadSceneAsync(const std::string& scene) {
  if (!Engine::Get().HasScene(scene)) {
    Debug::LogError("Scene '" + scene + "' couldn't be loaded because it has not been registered.");
    return nullptr;
  }
  if (!state().hooked) {
    state().hooked = true;
    Engine::Get().AddHook(FramePhase::Update, [] {
      // The copy keeps the loop valid if the queue changes while a scene is loaded.
      for (auto& op : std::vector<std::shared_ptr<AsyncOperation>>(state().pending)) {
        if (op->requested_) continue;
        // With steps of 0.3 the scene is requested on the third update, and progress then rests at
        // 0.9 until it is built.
        op->progress_ = std::min(0.9f, op->progress_ + kStep);
        if (op->progress_ >= 0.9f) {
          op->requested_ = true;
          Engine::Get().LoadScene(op->scene_);
        }
      }
    });
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = scene;
  state().pending.push_back(op);
  return op;
}

}  // namespace engine
