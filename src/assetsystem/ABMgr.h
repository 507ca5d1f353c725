#pragma once
// The asset manager: the one scene component of the asset layer. It owns the task pools, polls the
// tasks that load over frames (five frames in six, under a time budget), keeps the tasks that
// reference tags hold, and runs the timed release sweep.
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "assetsystem/AbTask.h"
#include "assetsystem/AssetLoader.h"
#include "assetsystem/CAsset.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/ui/Material.h"

// Milliseconds of polling; it pauses while done callbacks run. Tests hand in their own clock.
class Stopwatch {
 public:
  using Source = std::function<double()>;
  static void SetSource(Source s) { source() = s ? std::move(s) : Default(); }
  void Reset() { elapsed_ = 0, running_ = false; }
  void Start() {
    if (!running_) start_ = source()(), running_ = true;
  }
  void Stop() {
    if (running_) elapsed_ += source()() - start_, running_ = false;
  }
  double ElapsedMilliseconds() const { return elapsed_ + (running_ ? source()() - start_ : 0); }

 private:
  static Source Default() {
    return [] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
  static Source& source() {
    static Source s = Default();
    return s;
  }
  double start_ = 0, elapsed_ = 0;
  bool running_ = false;
};

class ABMgr : public engine::MonoBehaviour {
 public:
  // The last manager created; empty once it is destroyed.
  static inline engine::Handle<ABMgr> Instance;
  static inline const std::string const_extension = ".ab";
  static constexpr long kPollBudgetMs = 1000;

  Stopwatch sw;
  bool isUseAssetBundle = false;
  bool isDebug = false;
  std::vector<std::shared_ptr<AbTask>> abAsyncLoadList;
  std::map<std::string, std::shared_ptr<engine::Shader>> shaders;
  std::map<std::string, std::set<std::shared_ptr<CAsset>>> assetTagMap;
  engine::MulticastDelegate<void(std::shared_ptr<AbTask>, const std::exception&)> onAbLoadException;

  ABMgr();
  void OnCreate() override;
  virtual void Init() = 0;
  virtual void GC() = 0;
  virtual void EditorAssertLoadAb(const std::string& assetName);
  virtual void AddAsyncList(const std::string&) {}
  virtual void RemoveAsyncList(const std::string&) {}
  virtual AssetObject LoadAssetInEditor(const std::string& assetName, std::type_index type) = 0;
  virtual std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType,
                                            const std::string& strAssetName, const CAsset::Callback& finishFunc,
                                            bool isAbRes = true) = 0;
  virtual std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType,
                                           const std::string& strAssetName, bool isAbRes = true) = 0;

  void ClearAssetTag(const std::string& tag);
  void AddAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset);
  void RemoveAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset);
  static std::shared_ptr<engine::Shader> FindShader(const std::string& name);

  // One poll pass over abAsyncLoadList.
  void PollPass();

  // For the load road: the archive switch of the live manager (off without one), a task from the
  // pool (made on demand when start-up loads before any manager exists), and tagging through the
  // live manager (nothing without one).
  static bool UseAssetBundle();
  static std::shared_ptr<CAsset> PopAsset();
  static void TagAsset(const std::string& tag, const std::shared_ptr<CAsset>& asset);
};
