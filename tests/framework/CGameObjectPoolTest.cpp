/*
 * Checks the object pool through its fixture while no asset system is there, then a pooled record
 * filled by hand from small object trees. The pool cases take the pool and its ticks from the
 * fixture. The record cases call Initialize first, because the part lists, the lookups by type and
 * the layer change all work on the tree handed over there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/CGameObjectPool.h"
#include "framework/IPooledMonoBehaviour.h"
#include "support/PoolFixture.h"

namespace {

using pooltest::kFx;
using pooltest::kSpark;
using pooltest::Marker;
using pooltest::PoolProbe;
using CGameObjectPoolTest = pooltest::PoolTest;
std::vector<std::string>& g_hooks = pooltest::hooks;

// Adds nothing to its base. It gives the record a second, more derived type, so that a lookup by
// type has two candidates to tell apart.
class LoudProbe : public PoolProbe {};

TEST_F(CGameObjectPoolTest, TheRootIsPoolAndEachTickCounts) {
  ASSERT_NE(pool->poolRoot(), nullptr);
  EXPECT_EQ(pool->poolRoot()->name(), "Pool");
  // The counter is static and may already have moved on, so only the difference of 2 is compared.
  const int32_t before = CGameObjectPool::frameCounter();
  Tick(2);
  EXPECT_EQ(CGameObjectPool::frameCounter(), before + 2);
  EXPECT_TRUE(pool->delayRecycle().empty());
}

// The templates come through the asset system; without it every request and preparation gives
// none, with a warning, and nothing is made.
TEST_F(CGameObjectPoolTest, WithoutTheAssetSystemRequestsGiveNone) {
  engine::LogCapture log;
  // Starts as true, so the false expected below has to come from the call itself.
  bool isInit = true;
  const size_t objects = engine::Engine::Get().objectCount();
  EXPECT_EQ(Get(kSpark, isInit), nullptr);
  EXPECT_FALSE(isInit);
  pool->PrepareGameObject(kSpark, kFx, 2, false);
  EXPECT_EQ(pool->WaitingCount(kSpark), 0);
  EXPECT_EQ(engine::Engine::Get().objectCount(), objects);
  // One request plus a preparation of 2 adds up to three warnings: the warning is repeated, not
  // given once per key.
  EXPECT_EQ(log.Count("CGameObjectPool: no asset system to load Pool/Spark from"), 3u);
}

// The record on its own, over a hand-built object.
class CPooledGameObjectTest : public testsupport::EngineTest {};

TEST_F(CPooledGameObjectTest, CollectsPartsOfTheWholeTreeAndFindsPooledComponentsByType) {
  engine::GameObject* root = engine::GameObject::Create("Fx");
  root->AddComponent<PoolProbe>();
  engine::GameObject* child = engine::GameObject::Create("Trail");
  child->transform()->SetParent(root->transform());
  // The child is switched off before it gets its components, so collecting them depends on
  // inactive objects being searched too.
  child->SetActive(false);
  auto* sparks = child->AddComponent<engine::ParticleSystem>();
  sparks->startSize = 3;
  LoudProbe* loud = child->AddComponent<LoudProbe>();

  CPooledGameObject r;
  r.Initialize("Fx/Key", root, nullptr);
  ASSERT_EQ(r.Particles.size(), 1u);
  EXPECT_EQ(r.Particles[0].get(), sparks);
  ASSERT_EQ(r.ParticleInitStates.size(), 1u);
  EXPECT_FLOAT_EQ(r.ParticleInitStates[0].StartSize, 3);
  EXPECT_EQ(r.m_cachedIPooledMonos.size(), 2u);
  EXPECT_EQ(r.GetCachedMonobehaviourByType<LoudProbe>(false), loud);
  // Both components are PoolProbes, since LoudProbe derives from it. The one on the root is
  // expected, not the derived one on the child.
  EXPECT_EQ(r.GetCachedMonobehaviourByType<PoolProbe>(false), root->GetComponent<PoolProbe>());
  EXPECT_EQ(r.GetCachedMonobehaviourByType<Marker>(true), nullptr);
  r.AddCachedMono(root->AddComponent<Marker>(), true);
  EXPECT_EQ(r.m_cachedIPooledMonos.size(), 2u) << "only pooled components are added";
}

TEST_F(CPooledGameObjectTest, LayersChangeBelowEveryObjectButTaggedOnes) {
  engine::GameObject* root = engine::GameObject::Create("Fx");
  engine::GameObject* tagged = engine::GameObject::Create("Keep");
  tagged->transform()->SetParent(root->transform());
  // The tagged object sits between the other two. If the walk stopped at it, the object below
  // would keep its old layer.
  tagged->set_tag("Player");
  engine::GameObject* below = engine::GameObject::Create("Below");
  below->transform()->SetParent(tagged->transform());
  CPooledGameObject r;
  r.Initialize("Fx", root, nullptr);
  r.HideGameObjWithNoTag("Player");
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(tagged->layer(), 0);
  EXPECT_EQ(below->layer(), 9) << "a tagged object's children are still visited";
}

}  // namespace
