#pragma once
// The scene-object pool's tests, over stand-in templates (the framework's) or the asset system's:
// a component that records its pooling hooks, and frames of 0.1 s where Tick is one frame and then
// the pool's tick, as the start component runs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/CGameObjectPool.h"
#include "framework/IPooledMonoBehaviour.h"
#include "support/EngineFixture.h"

namespace pooltest {

// Pooling hooks in the order they reach the components, "<object>:<hook>".
inline std::vector<std::string> hooks;

class PoolProbe : public engine::MonoBehaviour, public IPooledMonoBehaviour {
 public:
  void OnPooledCreate() override { hooks.push_back(gameObject()->name() + ":create"); }
  void OnGet() override { hooks.push_back(gameObject()->name() + ":get"); }
  void OnRecycle() override { hooks.push_back(gameObject()->name() + ":recycle"); }
};
class Marker : public engine::MonoBehaviour {};

constexpr auto kFx = enResourceType::UIPrefab;
inline const std::string kSpark = "Pool/Spark";

class PoolTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(0.1));
    hooks.clear();
    CGameObjectPool::CreateInstance();
    pool = CGameObjectPool::Instance();
  }
  void TearDown() override {
    CGameObjectPool::DestroyInstance();
    EngineTest::TearDown();
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      pool->Update();
    }
  }
  CGameObjectPool::PooledRef Get(const std::string& path, bool& isInit) {
    return pool->GetGameObject(path, {1, 2, 3}, engine::Quaternion::identity(), kFx, isInit, "");
  }
  CGameObjectPool* pool = nullptr;
};

}  // namespace pooltest
