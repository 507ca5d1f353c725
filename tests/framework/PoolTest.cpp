/*
 * Checks the two families of pools. Class pools keep PoolItem objects per type: Retain under a tag
 * brings the pool up, Pop gives an item a fresh hand-out number, PushToPool takes it back and sets
 * the number to 0, and releasing the last tag drops the pool. Handles use that number to notice
 * that their item has gone back. Object and list pools have no tags; they count what is out and
 * report a double release. Class pools are static, so each test that retains a tag also releases
 * it.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "framework/CListPool.h"
#include "framework/CObjectPool.h"
#include "framework/ListPool.h"
#include "framework/ObjectPool.h"
#include "framework/ClassPool.h"
#include "framework/PoolItem.h"
#include "framework/PoolItemHandle.h"
#include "support/EngineFixture.h"

namespace {

// Counts the callbacks, so a test can tell a return that was accepted from one that was ignored.
struct Task : PoolItem {
  int actives = 0, deactives = 0;
  void OnActive() override { ++actives; }
  void OnDeactive() override { ++deactives; }
};
// A second type, so sequence numbers of the tests below do not depend on each other's order.
struct Fresh : PoolItem {
  void OnActive() override {}
  void OnDeactive() override {}
};
struct Other : PoolItem {
  void OnActive() override {}
  void OnDeactive() override {}
};

// Has a type of its own because the count is kept per type, and forcing it must not shift the
// numbers other tests expect.
struct Wrapping : PoolItem {
  void OnActive() override {}
  void OnDeactive() override {}
};
// Sets the pool's hand-out count, which is otherwise only reached after 2^32 hand-outs.
struct WrappingCount : BasePool<Wrapping> {
  static void Set(uint32_t n) { reqSeq = n; }
};

class PoolTest : public testsupport::EngineTest {};

TEST_F(PoolTest, TheHandOutNumberSkipsZeroWhenItWraps) {
  BasePool<Wrapping>::Retain("t");
  // The next hand-out gets UINT32_MAX. Adding one more wraps to 0, the number of an item that is
  // not handed out, so the pool moves on to 1 and then 2.
  WrappingCount::Set(UINT32_MAX - 1);
  std::vector<uint32_t> seen;
  for (int i = 0; i < 3; ++i) {
    auto item = ClassPool<Wrapping>::Pop();
    seen.push_back(item->GetUsingSeq());
    item->PushToPool();
    EXPECT_EQ(ClassPool<Wrapping>::GetPoolCount(), 1) << "every hand-out goes back to the pool";
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{UINT32_MAX, 1, 2}));
  BasePool<Wrapping>::Release("t");
}

TEST_F(PoolTest, SequencesRiseAndHandlesNoticeTheReturn) {
  BasePool<Fresh>::Retain("t");
  auto item = ClassPool<Fresh>::Pop();
  // The exact numbers here hold as long as no other test pops a Fresh, since the count lives
  // longer than the pool.
  EXPECT_EQ(item->GetUsingSeq(), 1u);
  Common::PoolItemHandle<Fresh> h(item);
  EXPECT_TRUE(h.Validate());
  EXPECT_EQ(h.handle(), item);
  item->PushToPool();
  EXPECT_EQ(item->GetUsingSeq(), 0u);
  EXPECT_FALSE(h.Validate());
  EXPECT_FALSE(static_cast<bool>(h));
  EXPECT_EQ(h.handle(), nullptr);
  auto again = ClassPool<Fresh>::Pop();
  EXPECT_EQ(again, item) << "the same object comes back";
  EXPECT_EQ(again->GetUsingSeq(), 2u);
  // The object is the same, but its number has gone from 1 to 0 to 2, so a handle made at 1 no
  // longer fits. A plain pointer could not tell the difference.
  EXPECT_FALSE(h.Validate()) << "a handle of the first hand-out stays empty";

  Common::PoolItemHandle<Fresh> h2(again), h2b(again);
  EXPECT_TRUE(h2 == h2b);
  // Both handles were made from one object, but in different hand-outs, and that makes them
  // unequal.
  EXPECT_FALSE(h == h2);
  EXPECT_EQ(h2.GetHashCode(), h2b.GetHashCode());
  again->PushToPool();
  EXPECT_TRUE(h2 == h2b) << "equality does not depend on validity";
  // An item already back in the pool carries the number 0, so a handle made from it is as empty as
  // one made from null.
  Common::PoolItemHandle<Fresh> fromReturned(again), fromNone(nullptr);
  EXPECT_FALSE(fromReturned.Validate());
  EXPECT_FALSE(fromNone.Validate());
  BasePool<Fresh>::Release("t");
}

TEST_F(PoolTest, FirstInFirstOutAndDoubleReturnIsIgnored) {
  BasePool<Task>::Retain("t");
  auto a = ClassPool<Task>::Pop();
  auto b = ClassPool<Task>::Pop();
  a->PushToPool();
  a->PushToPool();
  ClassPool<Task>::Push(a);
  // Three returns, two through the item and one through the pool, count as one: a second entry in
  // the queue would hand the same object to two users.
  EXPECT_EQ(a->deactives, 1);
  EXPECT_EQ(ClassPool<Task>::GetPoolCount(), 1);
  b->PushToPool();
  EXPECT_EQ(ClassPool<Task>::Pop(), a);
  EXPECT_EQ(ClassPool<Task>::Pop(), b);
  EXPECT_EQ(a->actives, 2);
  BasePool<Task>::Release("t");
}

TEST_F(PoolTest, TagsKeepThePoolAlive) {
  EXPECT_EQ(ClassPool<Other>::GetPoolCount(), 0);
  BasePool<Other>::Retain("a");
  BasePool<Other>::Retain("a");
  BasePool<Other>::Retain("b");
  // Tags count as a set: "a" twice and "b" once make 2.
  EXPECT_EQ(ClassPool<Other>::Current()->retainCount(), 2);
  engine::LogCapture log;
  // Releasing an unknown tag is logged and leaves the pool standing.
  BasePool<Other>::Release("never");
  EXPECT_TRUE(log.Contains("未发现引用:never"));
  ASSERT_NE(ClassPool<Other>::Current(), nullptr);
  BasePool<Other>::Release("b");
  auto out = ClassPool<Other>::Pop();
  // One release drops "a" although it was retained twice, and as the last tag it takes the pool
  // with it.
  BasePool<Other>::Release("a");
  EXPECT_EQ(ClassPool<Other>::Current(), nullptr);
  // An item still out when its pool went away is simply no longer pooled.
  out->PushToPool();
  EXPECT_EQ(out->GetUsingSeq(), 0u);
  BasePool<Other>::Retain("a");
  // The new pool starts empty; the item returned while there was no pool has not found its way
  // into it.
  EXPECT_EQ(ClassPool<Other>::GetPoolCount(), 0);
  EXPECT_GT(ClassPool<Other>::Pop()->GetUsingSeq(), 1u) << "sequences keep rising across pool lifetimes";
  BasePool<Other>::Release("a");
}

TEST_F(PoolTest, ObjectPoolCountsAndReportsADoubleRelease) {
  int gets = 0, releases = 0;
  CObjectPool<std::vector<int>> pool([&](std::vector<int>&) { ++gets; }, [&](std::vector<int>&) { ++releases; });
  auto e = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 0);
  pool.Release(e);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 1);
  engine::LogCapture log;
  pool.Release(e);
  EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool."));
  pool.Release(std::make_shared<std::vector<int>>());
  // Three releases stand against one object the pool made, so the active count is 1 - 3 = -2. A
  // foreign object is taken in without raising countAll.
  EXPECT_EQ(pool.countActive(), -2);
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(releases, 3);
}

TEST_F(PoolTest, ListPoolGivesBackEmptyLists) {
  auto l = CListPool<int>::Get();
  l->assign({1, 2, 3});
  CListPool<int>::Release(l);
  auto again = CListPool<int>::Get();
  // Getting the same list back shows that it was emptied and reused, not replaced by a new one.
  EXPECT_EQ(again, l);
  EXPECT_TRUE(again->empty());
  CListPool<int>::Release(again);
}

// The UI framework's twins share the pool code; what may differ is only where the double release goes.
TEST_F(PoolTest, UiFrameworkTwinsCountAndClearLikeTheFrameworkPools) {
  // The first callback may be null. The second adds an element at each release, so the size of the
  // list tells how often it ran.
  UIFramework::ObjectPool<std::vector<int>> pool(nullptr, [](std::vector<int>& l) { l.push_back(0); });
  auto e = pool.Get();
  pool.Release(e);
  engine::LogCapture log;
  pool.Release(e);
  EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool."));
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), -1);
  // Two elements: the release callback ran for the reported double release as well.
  EXPECT_EQ(e->size(), 2u);

  auto l = UIFramework::ListPool<int>::Get();
  l->assign({1, 2});
  UIFramework::ListPool<int>::Release(l);
  auto again = UIFramework::ListPool<int>::Get();
  EXPECT_EQ(again, l);
  EXPECT_TRUE(again->empty());
  EXPECT_NE(again, CListPool<int>::Get()) << "each family keeps its own lists";
  UIFramework::ListPool<int>::Release(again);
}

}  // namespace
