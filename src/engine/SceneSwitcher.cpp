/*
 * Loads registered scenes by name, at once or at the next LoadPending. Both ways end in Load,
 * which clears the old scene, marks the new one active, runs its builder and then tells the scene
 * listeners.
 */
#include "engine/SceneSwitcher.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/SceneLoading.h"

namespace engine {

bool SceneSwitcher::Request(const std::string& name, bool now, const std::function<void()>& clearOld) {
  if (!scenes_.count(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
  }
  // A later deferred request replaces an earlier one.
  if (now)
    Load(name, clearOld);
  else
    pending_ = name;
  return true;
}

void SceneSwitcher::LoadPending(const std::function<void()>& clearOld) {
  if (pending_.empty()) return;
  std::string s;
  // Emptied before loading, so a deferred request made by the builder is kept for the next call.
  s.swap(pending_);
  Load(s, clearOld);
}

void SceneSwitcher::Forget() {
  pending_.clear();
  active_.clear();
}

void SceneSwitcher::Load(const std::string& name, const std::function<void()>& clearOld) {
  clearOld();
  active_ = name;
  // A copy: the builder may register scenes itself.
  auto builder = scenes_[name];
  try {
    builder();
  } catch (const std::exception& e) {
    Debug::LogError("Scene '" + name + "' failed to build: " + e.what());
  }
  SceneLoading::RaiseSceneLoaded(name);
}

}  // namespace engine
