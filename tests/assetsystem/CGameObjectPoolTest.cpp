// The scene-object pool over the asset system's templates, which its wiring hands the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetsystem/CAsset.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CGameObjectPool.h"
#include "framework/IPooledMonoBehaviour.h"
#include "framework/StringExtension.h"
#include "support/PoolFixture.h"

namespace {

using pooltest::kFx;
using pooltest::kSpark;
using pooltest::Marker;
using pooltest::PoolProbe;
// Refers to the hook log shared with the pool fixture; entries pile up across calls, so a test
// that compares the whole list clears it first.
std::vector<std::string>& g_hooks = pooltest::hooks;

// Built at namespace scope, so templates can name PoolProbe without any test registering it.
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PoolProbe>("PoolProbe"); });

// The pool with the asset system's test templates on the resource roots.
class CGameObjectPoolTest : public pooltest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    engine::ResourceStore::Get().SetExtraRoot(TM_SOURCE_DIR "/tests/assetsystem/data");
  }
  void TearDown() override {
    PoolTest::TearDown();
    // The extra root belongs to the global store and would otherwise still be searched by later
    // tests.
    engine::ResourceStore::Get().SetExtraRoot("");
  }
};

// Follows one object through get, give back and get again. The cases share one pool, but each ends
// with its object handed out, so the queue is empty and the next case starts with a new instance.
TEST_F(CGameObjectPoolTest, AnObjectGivenBackIsHandedOutAgainWithoutANewInstance) {
  struct Case {
    const char* what;
    bool prepared;                // given back with RecyclePreparedGameObject
    std::string secondPath;       // the path of the second request
    bool secondIsInit;
  };
  // What differs is the init flag of the second request: an object given back plainly reports
  // false, one given back as prepared reports true. The last case shows that letter case in the
  // path leads to the same queue.
  const Case cases[] = {
      {"given back plainly", false, kSpark, false},
      {"given back as prepared", true, kSpark, true},
      {"asked for in other letter case", false, "POOL/spark", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_hooks.clear();
    bool isInit = false;
    CGameObjectPool::PooledRef first = Get(kSpark, isInit);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(isInit) << "a new object reports itself initialised";
    engine::GameObject* go = first->gameObject.get();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(pool->GetPooledGameScript(go->GetInstanceID(), false), first);
    // A change made while the object is out. The second request must undo it, which shows as a
    // scale of 2 instead of 5.
    go->transform()->set_localScale({5, 5, 5});

    c.prepared ? pool->RecyclePreparedGameObject(first) : pool->RecycleGameObject(first);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->poolRoot()->transform());
    EXPECT_FALSE(first->m_inUse);
    EXPECT_EQ(pool->WaitingCount(kSpark), 1);

    // Counted after the return and before the second request, so any instance made by that request
    // would show.
    const size_t objects = engine::Engine::Get().objectCount();
    CGameObjectPool::PooledRef second =
        pool->GetGameObject(c.secondPath, {4, 0, 0}, engine::Quaternion::identity(), kFx, isInit, "");
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::Engine::Get().objectCount(), objects) << "nothing new was instantiated";
    EXPECT_EQ(isInit, c.secondIsInit);
    EXPECT_TRUE(go->activeSelf());
    // The object waits under the pool root and has to leave it when handed out, or it would stay
    // hidden with the root's children.
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{4, 0, 0}));
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{2, 2, 2})) << "the creation-time scale comes back";
    EXPECT_EQ(pool->WaitingCount(kSpark), 0);
    // The inactive child hears the hooks too.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Spark:create", "Glow:create", "Spark:get", "Glow:get",
                                                 "Spark:recycle", "Glow:recycle", "Spark:get", "Glow:get"}));
  }
}

// The flag is set to true before each request, so reading false proves that the pool writes it
// even when it returns none.
TEST_F(CGameObjectPoolTest, RequestsThatFindNoTemplateGiveNone) {
  bool isInit = true;
  EXPECT_EQ(Get("", isInit), nullptr);
  EXPECT_FALSE(isInit);
  isInit = true;
  EXPECT_EQ(Get("Pool/Missing", isInit), nullptr);
  EXPECT_FALSE(isInit);
}

TEST_F(CGameObjectPoolTest, DelayedReturnsHappenWhenDueInOrder) {
  bool isInit = false;
  auto a = Get(kSpark, isInit), b = Get(kSpark, isInit), c = Get(kSpark, isInit), d = Get(kSpark, isInit);
  std::vector<std::string> calls;
  // Builds a callback that records the name, whether the object is still out, and the lengths of
  // the two lists. With one size and one scale, a gives "a:out:11"; with neither, b gives
  // "b:out:00".
  auto note = [&](const char* name) {
    return [&calls, name](const CGameObjectPool::PooledRef& r, const std::vector<float>& size,
                          const std::vector<engine::Vector3>& scale) {
      // The callback runs just before the object goes back: it is still out.
      calls.push_back(std::string(name) + (r->m_inUse ? ":out" : ":back") + ":" + std::to_string(size.size()) +
                      std::to_string(scale.size()));
    };
  };
  pool->RecycleGameObjectDelay(a, 250, note("a"), {1.f}, {{1, 1, 1}});
  pool->RecycleGameObjectDelay(b, 250, note("b"));
  pool->RecycleGameObjectDelay(c, 0, note("c"));
  // Delayed without a callback, which must be accepted and still carried out on time.
  pool->RecycleGameObjectDelay(d, 400);
  EXPECT_TRUE(calls.empty()) << "nothing goes back at the call";
  Tick();  // 100 ms
  EXPECT_EQ(calls, (std::vector<std::string>{"c:out:00"})) << "a delay of 0 is carried out at the next tick";
  EXPECT_FALSE(c->m_inUse);
  Tick();  // 200 ms
  // At 200 ms the delays of 250 have not run out, so c is still the sole entry.
  EXPECT_EQ(calls.size(), 1u);
  Tick();  // 300 ms: equal due times go back newest first
  EXPECT_EQ(calls, (std::vector<std::string>{"c:out:00", "b:out:00", "a:out:11"}));
  EXPECT_TRUE(d->m_inUse);
  Tick();  // 400 ms
  EXPECT_FALSE(d->m_inUse);
  EXPECT_EQ(pool->WaitingCount(kSpark), 4);
  EXPECT_TRUE(pool->delayRecycle().empty());
}

// A clear is a request carried out at the next tick. The three objects cover its cases: one
// waiting, one with a return that falls due at that tick, and one still in use.
TEST_F(CGameObjectPoolTest, AClearRunsAtTheNextTickAfterItsDueReturns) {
  bool isInit = false;
  auto waiting = Get(kSpark, isInit), delayed = Get(kSpark, isInit), out = Get(kSpark, isInit);
  pool->RecycleGameObject(waiting);
  int callbacks = 0;
  pool->RecycleGameObjectDelay(delayed, 0, [&](auto&, auto&, auto&) { ++callbacks; });
  pool->ClearPooledObjects();
  EXPECT_EQ(pool->WaitingCount(kSpark), 1) << "not at the call";
  Tick();
  // The order matters for the delayed object: it is first put into its queue and then destroyed
  // with it. The other way round it would survive the clear.
  EXPECT_EQ(callbacks, 1) << "the due return ran first, with its callback";
  EXPECT_EQ(pool->WaitingCount(kSpark), 0);
  Frames(1);  // destroys are carried out at the end of a frame
  EXPECT_FALSE(waiting->gameObject.alive());
  EXPECT_FALSE(delayed->gameObject.alive());
  EXPECT_TRUE(out->gameObject.alive()) << "an object out at the clear is left alone";
  // The pool also forgets the record of the object in use, so a lookup by its instance id finds
  // nothing although the object lives on.
  EXPECT_EQ(pool->GetPooledGameScript(out->gameObject->GetInstanceID(), false), nullptr);
  pool->RecycleGameObject(out);
  EXPECT_TRUE(out->gameObject->activeSelf()) << "its queue is gone, so giving it back changes nothing";
}

// The delay of 5 s is cut short: the object goes back during the call, without a tick, and its
// callback is dropped.
TEST_F(CGameObjectPoolTest, AFlushGivesDelayedObjectsBackWithoutCallbacks) {
  bool isInit = false;
  auto a = Get(kSpark, isInit);
  int callbacks = 0;
  pool->RecycleGameObjectDelay(a, 5000, [&](auto&, auto&, auto&) { ++callbacks; });
  pool->ClearDelayRecycleObjectsSync();
  EXPECT_FALSE(a->m_inUse);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(pool->delayRecycle().empty());
}

TEST_F(CGameObjectPoolTest, ADestroyedPooledObjectIsDroppedFromItsQueue) {
  bool isInit = false;
  auto gone = Get(kSpark, isInit);
  pool->RecycleGameObject(gone);
  // Taken now, because the object cannot be asked for its id once the frame has ended.
  const int goneId = gone->gameObject->GetInstanceID();
  engine::Object::Destroy(gone->gameObject.get());
  auto fresh = Get(kSpark, isInit);  // still pending destruction: not handed out either
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, gone);
  EXPECT_TRUE(isInit);
  pool->RecycleGameObject(fresh);
  Frames(1);
  // One waiting object, not two: the destroyed one no longer counts.
  EXPECT_EQ(pool->WaitingCount(kSpark), 1);
  EXPECT_EQ(Get(kSpark, isInit), fresh);
  EXPECT_EQ(pool->WaitingCount(kSpark), 0);
  EXPECT_NE(fresh->gameObject->GetInstanceID(), goneId);
  // Giving back a record whose object is gone does not crash, and it is dropped at the next request.
  pool->RecycleGameObject(gone);
  EXPECT_NE(Get(kSpark, isInit), gone);
}

// Queues cannot be told apart by hash alone, or a request for one path would hand out an object
// made from another template.
TEST_F(CGameObjectPoolTest, PathsWhoseHashesCollideKeepSeparateQueues) {
  const std::string tilde = "Pool/a~", underscore = "Pool/b_";
  // Guards the premise. In a Java string hash a character weighs 31 times the one after it, so the
  // endings give 97 * 31 + 126 = 3133 for "a~" and 98 * 31 + 95 = 3133 for "b_", after the same
  // prefix.
  ASSERT_EQ(StringExtension::JavaHashCodeIgnoreCase(tilde), StringExtension::JavaHashCodeIgnoreCase(underscore));
  bool isInit = false;
  auto t = Get(tilde, isInit);
  ASSERT_NE(t, nullptr);
  pool->RecycleGameObject(t);
  auto u = Get(underscore, isInit);
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u, t);
  EXPECT_EQ(u->gameObject->name(), "Underscore");
  EXPECT_EQ(pool->WaitingCount(tilde), 1);
  // The object of the first path is still in its own queue after the request for the second.
  EXPECT_EQ(Get(tilde, isInit), t);
}

// If the second return were queued too, two later requests would get the same object. It is logged
// and ignored instead, so the queue holds one entry and the second request below gets a different
// object.
TEST_F(CGameObjectPoolTest, GivingBackTwiceKeepsOneObjectToOneOwner) {
  engine::LogCapture log;
  bool isInit = false;
  auto r = Get(kSpark, isInit);
  pool->RecycleGameObject(r);
  pool->RecycleGameObject(r);
  EXPECT_EQ(pool->WaitingCount(kSpark), 1);
  EXPECT_TRUE(log.Contains("already waiting"));
  EXPECT_EQ(Get(kSpark, isInit), r);
  EXPECT_NE(Get(kSpark, isInit), r);
}

TEST_F(CGameObjectPoolTest, GivingBackWithoutAQueueChangesNothing) {
  // Made directly under a key that was not requested before, so no queue exists for it. Giving the
  // object back then leaves it active and without a parent.
  auto r = pool->CreateGameObject(kSpark, {}, engine::Quaternion::identity(), false, kFx, "Pool/Elsewhere");
  ASSERT_NE(r, nullptr);
  pool->RecycleGameObject(r);
  EXPECT_TRUE(r->gameObject->activeSelf());
  EXPECT_EQ(r->gameObject->transform()->parent(), nullptr);
  EXPECT_EQ(pool->WaitingCount("Pool/Elsewhere"), 0);
}

// An object waits in the queue of the reserve path throughout. The first request ignores it while
// the switch is off, and the same request takes it once the switch is on.
TEST_F(CGameObjectPoolTest, TheReservePathServesOnlyWithLodObjects) {
  bool isInit = false;
  auto low = Get("Pool/SparkLow", isInit);
  pool->RecycleGameObject(low);
  auto plain = pool->GetGameObject(kSpark, {}, engine::Quaternion::identity(), kFx, isInit, "Pool/SparkLow");
  EXPECT_NE(plain, low);
  pool->UseLODObjects = true;
  auto lod = pool->GetGameObject(kSpark, {}, engine::Quaternion::identity(), kFx, isInit, "Pool/SparkLow");
  EXPECT_EQ(lod, low);
  EXPECT_EQ(lod->m_prefabKey, "Pool/SparkLow") << "it goes back to the reserve path's queue";
}

TEST_F(CGameObjectPoolTest, PreparingFillsAQueueUpToTheAmount) {
  struct Case {
    int waiting, amount, made;
  };
  // The number made is amount minus waiting, never below 0: 1 waiting and 3 wanted makes 2. With 4
  // waiting nothing is made, and nothing is taken away either.
  for (const Case c : {Case{1, 3, 2}, Case{3, 3, 0}, Case{4, 3, 0}, Case{0, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.waiting) + " waiting, amount " + std::to_string(c.amount));
    CGameObjectPool::DestroyInstance();
    CGameObjectPool::CreateInstance();
    // The fixture's pointer still refers to the destroyed pool and must be set again before use.
    // The new pool starts with empty queues, so earlier cases do not count.
    pool = CGameObjectPool::Instance();
    bool isInit = false;
    std::vector<CGameObjectPool::PooledRef> out;
    // The objects are first taken out together and then given back. Returning each one at once
    // would hand out the same object every time and leave just one waiting.
    for (int i = 0; i < c.waiting; ++i) out.push_back(Get(kSpark, isInit));
    for (auto& r : out) pool->RecycleGameObject(r);
    const size_t objects = engine::Engine::Get().objectCount();
    pool->PrepareGameObject(kSpark, kFx, c.amount, true);
    EXPECT_EQ(pool->WaitingCount(kSpark), std::max(c.waiting, c.amount));
    // An instance of this template is a parent and one child, hence the factor of 2.
    EXPECT_EQ(engine::Engine::Get().objectCount() - objects, static_cast<size_t>(c.made) * 2) << "two objects each";
  }
  // A prepared object waits inactive under the pool root and reports itself initialised.
  CGameObjectPool::DestroyInstance();
  CGameObjectPool::CreateInstance();
  pool = CGameObjectPool::Instance();
  pool->PrepareGameObject(kSpark, kFx, 1, true);
  bool isInit = false;
  auto r = Get(kSpark, isInit);
  EXPECT_TRUE(isInit);
  EXPECT_TRUE(r->gameObject->activeSelf());
}

TEST_F(CGameObjectPoolTest, PreparingAMissingTemplateAssertsOnlyWhenAsked) {
  engine::LogCapture log;
  pool->PrepareGameObject("Pool/Missing", kFx, 2, false);
  EXPECT_FALSE(log.Contains("Failed Create Game object"));
  pool->PrepareGameObject("Pool/Missing", kFx, 2, true);
  // One line per attempt: both of the two wanted objects are tried, and neither failure leaves an
  // entry in the queue.
  EXPECT_EQ(log.Count("Failed Create Game object from \"Pool/Missing\""), 2u);
  EXPECT_EQ(pool->WaitingCount("Pool/Missing"), 0);
}

// A record keeps a single looked-up component, and a lookup that found nothing is remembered too.
// Code that asks one record for different types has to reckon with null.
TEST_F(CGameObjectPoolTest, OneComponentIsCachedPerObject) {
  bool isInit = false;
  auto r = Get(kSpark, isInit);
  // This stores a none for the record, which the next call with autoAdd has to get past.
  EXPECT_EQ(pool->GetCachedComponent<Marker>(r, false), nullptr);
  Marker* added = pool->GetCachedComponent<Marker>(r, true);
  ASSERT_NE(added, nullptr) << "with autoAdd a cached none is looked up again and the component added";
  EXPECT_EQ(added, r->gameObject->GetComponent<Marker>());
  auto fresh = Get(kSpark, isInit);
  PoolProbe* probe = pool->GetCachedComponent<PoolProbe>(fresh, false);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe, fresh->gameObject->GetComponent<PoolProbe>());
  EXPECT_EQ(pool->GetCachedComponent<Marker>(fresh, true), nullptr) << "another type is not looked up once one is cached";
  // A null record is accepted and gives null, even with autoAdd.
  EXPECT_EQ(pool->GetCachedComponent<PoolProbe>(nullptr, true), nullptr);
}

// A record holds its template's load task with itself as the referencer until it is uninitialised.
TEST_F(CGameObjectPoolTest, ARecordHoldsItsTemplateTaskUntilItLetsGo) {
  bool isInit = false;
  auto r = Get(kSpark, isInit);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->bundle, nullptr);
  // A second owner of the task, so that it can still be examined after the record has dropped its
  // own pointer.
  std::shared_ptr<CAsset> task = r->bundle;
  // Holders given by address compare as plain pointers, so this matches the record's own entry in
  // the task.
  const AbReferencer me(static_cast<const void*>(r.get()));
  EXPECT_EQ(task->GetReferenceSet(), std::vector<AbReferencer>{me});
  engine::GameObject* go = r->gameObject.get();
  // Letting go does three things: it removes the record from the task's holders, clears the
  // record's pointer to the task and marks the scene object for destruction. The raw pointer stays
  // usable below because the object lives until the end of the frame.
  r->UnInitialize();
  EXPECT_TRUE(task->GetReferenceSet().empty());
  EXPECT_EQ(r->bundle, nullptr);
  EXPECT_TRUE(go->destroyPending());
}

}  // namespace
