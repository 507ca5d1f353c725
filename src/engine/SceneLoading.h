#pragma once
// Scene loading beyond the engine's plain load by name: listeners told of every loaded scene, and
// loads over frames whose progress climbs to 0.9 while the scene is "read" and reaches 1 once the
// scene is built.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneLoading;
  std::string scene_;
  float progress_ = 0;
  bool requested_ = false;
  bool done_ = false;
};

class SceneLoading {
 public:
  using Listener = std::function<void(const std::string& scene, LoadSceneMode mode)>;
  static constexpr float kStep = 0.3f;  // progress gained per frame before the scene is built

  static int AddSceneLoaded(Listener l);
  static void RemoveSceneLoaded(int id);
  // Told by the engine after each scene was built.
  static void RaiseSceneLoaded(const std::string& scene);
  // None (and the engine's log line) for a scene that is not registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& scene);
};

}  // namespace engine
