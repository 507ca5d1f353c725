/*
 * Checks the shared UpdateManager, which runs repeating timers, one-time delayed calls and
 * per-frame handlers whenever Update receives a frame time in seconds. Handlers are removed by
 * passing the same handler object again, not by an id. Removals and calls queued during an update
 * take effect at the next one. Disposing drops what was queued, and the next GetInstance builds a
 * new manager. The last test queues calls from several threads while one thread updates.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"

#include <any>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/UpdateManager.h"

namespace {

// Holds a shared pointer, so a manager stays alive in a test even after it is disposed. Disposal
// in TearDown keeps queued work from reaching the next test.
class UpdateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { m = UpdateManager::GetInstance(); }
  void TearDown() override { UpdateManager::DisposeInstance(); }
  std::shared_ptr<UpdateManager> m;
};

TEST_F(UpdateManagerTest, TimersFireAtMostOncePerUpdateAndCountDown) {
  struct Case {
    const char* what;
    float delay;
    // -1 repeats without end. Any other value below 1 counts as a single firing.
    int repeatCount;
    std::vector<float> deltas;
    int fired;
    // A timer that has used up its count is still listed after its last firing and goes at the
    // following update, so this can be 1 although nothing more will fire.
    size_t timersLeft;
  };
  // In the long-frame row, 0.35 s against a delay of 0.1 s fires once and leaves 0.25 s over. The
  // next update fires again although its frame time is 0.
  const Case cases[] = {
      {"three repeats, then gone at the following update", 0.1f, 3, {0.1f, 0.1f, 0.1f, 0.1f}, 3, 0},
      {"kept until the update after the third firing", 0.1f, 3, {0.1f, 0.1f, 0.1f}, 3, 1},
      {"a long frame fires once and carries the rest over", 0.1f, 2, {0.35f, 0.f}, 2, 1},
      {"not yet due", 0.5f, 1, {0.2f, 0.2f}, 0, 1},
      {"a count of 0 fires once, like 1", 0.1f, 0, {0.1f, 0.1f, 0.1f}, 1, 0},
      {"a negative count other than -1 fires once", 0.1f, -5, {0.1f, 0.1f, 0.1f}, 1, 0},
      {"-1 repeats for ever", 0.1f, -1, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new instance for each case, since a timer left from the row before would distort both
    // counts.
    UpdateManager::DisposeInstance();
    m = UpdateManager::GetInstance();
    int fired = 0;
    m->AddTimerHandler([&] { ++fired; }, c.delay, c.repeatCount);
    for (float dt : c.deltas) m->Update(dt);
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(m->TimerCount(), c.timersLeft);
  }
}

TEST_F(UpdateManagerTest, RemovalsTakeEffectAtTheNextUpdate) {
  int a = 0, b = 0;
  UpdateManager::VoidEventHandler endless = [&] { ++a; };
  UpdateManager::VoidEventHandler second = [&] { ++b; };
  m->AddTimerHandler(endless, 0.f, -1);
  // The first handler removes the second during the update; the second still fires this time.
  m->AddTimerHandler([&] { m->RemoveTimerHandler(second); }, 0.f, -1);
  m->AddTimerHandler(second, 0.f, -1);
  // The removal is asked for before the second handler's turn but only queued, so that handler
  // still fires once and b becomes 1.
  m->Update(0.1f);
  EXPECT_EQ(b, 1);
  m->Update(0.1f);
  EXPECT_EQ(b, 1);
  // RemoveDelayCall also stops a repeating timer that was added with the same handler.
  m->RemoveDelayCall(endless);
  m->Update(0.1f);
  EXPECT_EQ(a, 2) << "removed between updates: never fires again";
}

// The timer asks for endless repeats, yet after its first throw it is gone, so two updates log it
// once. The exception must not leave Update, or the calls behind it would be skipped.
TEST_F(UpdateManagerTest, AFailingTimerOrDelayedCallIsLoggedAndDropped) {
  int after = 0;
  engine::LogCapture log;
  m->AddTimerHandler([] { throw std::runtime_error("timer broke"); }, 0.f, -1);
  m->DelayCall(UpdateManager::EventHandler([](const std::any&) { throw std::runtime_error("call broke"); }), 0.f,
               std::any{});
  m->DelayCall([&] { ++after; }, 0.f);
  EXPECT_NO_THROW(m->Update(0.1f));
  EXPECT_EQ(after, 1) << "the calls after a failing one still run";
  m->Update(0.1f);
  EXPECT_EQ(m->TimerCount(), 0u);
  EXPECT_EQ(log.Count("a timer failed and is dropped: timer broke"), 1u);
  EXPECT_EQ(log.Count("a delayed call failed: call broke"), 1u) << "a failed call is not tried again";
}

TEST_F(UpdateManagerTest, DelayCallsRunOnceWithTheirParameterWhenDue) {
  std::vector<int> got;
  UpdateManager::EventHandler h = [&](const std::any& p) { got.push_back(std::any_cast<int>(p)); };
  m->DelayCall(h, 0.25f, 7);
  m->DelayCallNextFrame(h, 1);
  m->Update(0.f);
  EXPECT_EQ(got, (std::vector<int>{1})) << "the next-frame call fires whatever the frame time";
  // The elapsed time is now 0.2 s, short of the 0.25 s asked for; the next 0.1 s takes it past.
  m->Update(0.2f);
  EXPECT_EQ(got.size(), 1u);
  m->Update(0.1f);
  EXPECT_EQ(got, (std::vector<int>{1, 7}));
  m->Update(1.f);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(m->DelayCallCount(), 0u);
}

TEST_F(UpdateManagerTest, RemoveDelayCallTakesEveryCallOfThatHandler) {
  int hits = 0, other = 0;
  UpdateManager::EventHandler h = [&](const std::any&) { ++hits; };
  m->DelayCall(h, 0.1f, {});
  m->DelayCall(h, 0.2f, {});
  m->DelayCall([&](const std::any&) { ++other; }, 0.1f, {});
  m->RemoveDelayCall(h);
  // Long enough for both removed calls to have come due, so zero hits shows that neither was left
  // behind.
  m->Update(0.5f);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(other, 1);
}

// A delay of 0 still means the next update. A handler that queues itself again therefore cannot
// keep one Update running for ever.
TEST_F(UpdateManagerTest, ADelayedCallMayQueueAnotherFromInsideItsHandler) {
  int inner = 0;
  UpdateManager::EventHandler second = [&](const std::any&) { ++inner; };
  m->DelayCall([&](const std::any&) { m->DelayCall(second, 0.f, {}); }, 0.f, {});
  m->Update(0.1f);
  EXPECT_EQ(inner, 0);
  m->Update(0.1f);
  EXPECT_EQ(inner, 1);
}

TEST_F(UpdateManagerTest, PerFrameHandlersGetTheFrameTime) {
  float total = 0;
  UpdateManager::UpdateHandler h = [&](float dt) { total += dt; };
  m->AddUpdateHandler(h);
  m->Update(0.25f);
  // Removed between the two updates, so the total stays at 0.25 and does not reach 0.5.
  m->RemoveUpdateHandler(h);
  m->Update(0.25f);
  EXPECT_FLOAT_EQ(total, 0.25f);
}

TEST_F(UpdateManagerTest, DisposingGivesAFreshEmptyInstance) {
  int fired = 0;
  m->DelayCall([&] { ++fired; }, 0.f);
  std::shared_ptr<UpdateManager> old = m;
  UpdateManager::DisposeInstance();
  // The old manager is still alive through this pointer, but its queue was emptied by the
  // disposal, so updating it fires nothing.
  old->Update(1.f);
  m = UpdateManager::GetInstance();
  EXPECT_NE(m, old);
  m->Update(1.f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(m->TimerCount(), 0u);
}

TEST_F(UpdateManagerTest, OtherThreadsQueueDelayedCallsWhileUpdatesRun) {
  // Without an existing instance, the threads also compete to create it, and all of them must end
  // up with the same one.
  UpdateManager::DisposeInstance();
  constexpr int kThreads = 8, kPerThread = 200;
  // One slot per thread, so the writes need no lock.
  std::vector<std::shared_ptr<UpdateManager>> seen(kThreads);
  std::multiset<int> fired;  // touched by the updating thread only
  UpdateManager::EventHandler h = [&](const std::any& p) { fired.insert(std::any_cast<int>(p)); };
  std::atomic<int> finished{0};
  {
    // jthread joins when the block ends, so no producer is running when the results are read.
    std::vector<std::jthread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&, t] {
        seen[t] = UpdateManager::GetInstance();
        // Gives each call its own number from 0 to 1599, which lets the final check spot a lost
        // call as well as a doubled one.
        for (int i = 0; i < kPerThread; ++i) seen[t]->DelayCall(h, 0.f, t * kPerThread + i);
        ++finished;
      });
    while (finished.load() < kThreads) UpdateManager::GetInstance()->Update(0.01f);
  }
  m = UpdateManager::GetInstance();
  // Picks up calls that were queued after the last update of the loop had taken its share.
  m->Update(0.01f);
  for (auto& s : seen) EXPECT_EQ(s, m) << "one instance for every thread";
  ASSERT_EQ(fired.size(), static_cast<size_t>(kThreads * kPerThread));
  for (int v = 0; v < kThreads * kPerThread; ++v) EXPECT_EQ(fired.count(v), 1u) << v;
}

}  // namespace
