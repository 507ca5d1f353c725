/*
 * Drives LoomUtil, which carries work from other threads to the main thread and limits how many
 * background jobs run at once. Actions go in through QueueOnMainThread with a parameter and an
 * optional delay, and run when a test steps the engine with Frames. RunAsync goes the other way
 * and starts jobs off the main thread, which queue their replies back. The queue and the job count
 * are static, so the component made in SetUp serves calls from whichever thread makes them.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/LoomUtil.h"
#include "support/EngineFixture.h"

namespace {

// Frames of 0.1 s, so due times read plainly.
class LoomUtilTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(0.1));
    loom = engine::GameObject::Create("LoomUtil")->AddComponent<LoomUtil>();
  }
  LoomUtil* loom = nullptr;
};

TEST_F(LoomUtilTest, TheComponentIsTheCurrentOneUntilDisabled) {
  EXPECT_EQ(LoomUtil::Current(), loom);
  // The flag and the current component are separate: initialisation stays done after the component
  // is disabled, which is why the next lines find no queue at all.
  EXPECT_TRUE(LoomUtil::initialized);
  loom->set_enabled(false);
  EXPECT_EQ(LoomUtil::Current(), nullptr) << "once initialised, a disabled component is not replaced";
  engine::LogCapture log;
  bool ran = false;
  LoomUtil::QueueOnMainThread([&](const std::any&) { ran = true; }, {});
  Frames(2);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("no main-thread queue")) << "dropped work is said, not silent";
}

TEST_F(LoomUtilTest, ImmediateItemsRunNextFrameBeforeDueDelayedOnes) {
  Frames(3);  // clock at 0.3
  std::vector<std::string> order;
  auto note = [&](const std::any& p) {
    order.push_back(std::any_cast<std::string>(p) + "@" + std::to_string(engine::Time::frameCount()));
  };
  LoomUtil::QueueOnMainThread(note, std::string("late"), 0.5f);   // due at 0.8: frame 8
  LoomUtil::QueueOnMainThread(note, std::string("twin"), 0.2f);   // due at 0.5: frame 5
  LoomUtil::QueueOnMainThread(note, std::string("twin"), 0.2f);   // an equal item runs as well
  LoomUtil::QueueOnMainThread(note, std::string("now"));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"now@4"}));
  // Queued after both twins, yet it runs ahead of them in frame 5, because a step runs the
  // immediate items before the delayed ones that have come due.
  LoomUtil::QueueOnMainThread(note, std::string("first"));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"now@4", "first@5", "twin@5", "twin@5"}));
  // Frames 6 and 7 bring the clock to 0.7, one frame short of the 0.8 at which the last item is
  // due.
  Frames(2);
  EXPECT_EQ(order.size(), 4u) << "not yet due at 0.7";
  Frames(1);
  EXPECT_EQ(order.back(), "late@8");
  EXPECT_EQ(LoomUtil::PendingDelayed(), 0u);
}

// If a step ran items straight from the live queue, the nested item would run in the same frame
// and the first count would be 2. An action that always queues itself again would then never let
// the frame end.
TEST_F(LoomUtilTest, WorkQueuedWhileTheStepRunsWaitsForTheNextFrame) {
  int runs = 0;
  LoomUtil::QueueOnMainThread(
      [&](const std::any&) {
        ++runs;
        // The inner action outlives the outer one, which is safe for the reference to runs because
        // it refers to the test's own variable and not to the outer closure.
        LoomUtil::QueueOnMainThread([&](const std::any&) { ++runs; }, {});
      },
      {});
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(LoomUtilTest, AFailingActionIsLoggedAndTheRestOfItsBatchStillRuns) {
  engine::LogCapture log;
  std::vector<int> ran;
  LoomUtil::QueueOnMainThread([&](const std::any&) { ran.push_back(1); }, {});
  LoomUtil::QueueOnMainThread([](const std::any&) { throw std::runtime_error("broken reply"); }, {});
  LoomUtil::QueueOnMainThread([&](const std::any&) { ran.push_back(3); }, {});
  // A delay of 0.1 from a clock at 0 is due in frame 1, so one step covers both batches: 1, a
  // throw and 3 from the immediate items, then a throw and 4 from the delayed ones.
  LoomUtil::QueueOnMainThread([](const std::any&) { throw std::runtime_error("late failure"); }, {}, 0.1f);
  LoomUtil::QueueOnMainThread([&](const std::any&) { ran.push_back(4); }, {}, 0.1f);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(log.Contains("broken reply"));
  EXPECT_TRUE(log.Contains("late failure"));
}

TEST_F(LoomUtilTest, TenThousandJobsFromEightThreadsRunOnceEachOnTheMainThreadInOrder) {
  constexpr int kThreads = 8, kPerThread = 1250;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Touched only on the main thread, by the queued actions.
  std::vector<std::vector<int>> seen(kThreads);
  // A plain int is enough here, since a correct queue touches it from one thread; the threads
  // themselves share the atomic counter below.
  int offMain = 0;
  std::atomic<int> finished{0};
  {
    // The threads join when this vector leaves its block, so no producer is still queueing when
    // the frame after the block runs.
    std::vector<std::jthread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&, t] {
        for (int i = 0; i < kPerThread; ++i)
          LoomUtil::QueueOnMainThread(
              [&, t](const std::any& p) {
                // Failures are counted rather than asserted here, so that the check itself is made
                // once, on the main thread, after all the work is done.
                if (std::this_thread::get_id() != mainThread) ++offMain;
                seen[t].push_back(std::any_cast<int>(p));
              },
              i);
        ++finished;
      });
    // Frames run while the producers queue, so items move under the lock as others arrive.
    while (finished.load() < kThreads) Frames(1);
  }
  // Takes the items that arrived after the last step of the loop but before the final producer
  // reported itself finished.
  Frames(1);
  EXPECT_EQ(offMain, 0);
  // Order is promised within one producer, not between producers, so each thread's numbers are
  // checked as a list of their own: 0 to 1249 without a gap or a repeat.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  EXPECT_EQ(LoomUtil::PendingActions(), 0u);
}

TEST_F(LoomUtilTest, DelayedItemsFromOtherThreadsRunWhenDue) {
  Frames(10);  // clock at 1.0
  std::vector<std::pair<int, int64_t>> ran;  // (thread, frame); main thread only
  {
    // Leaving the block joins the threads, so all four items are queued while the clock still
    // stands at 1.0.
    std::vector<std::jthread> producers;
    for (int t = 0; t < 4; ++t)
      producers.emplace_back([&, t] {
        // Other threads count from the clock of the last frame step: 1.0.
        LoomUtil::QueueOnMainThread(
            [&, t](const std::any&) { ran.emplace_back(t, engine::Time::frameCount()); }, {}, 0.3f + 0.1f * t);
      });
  }
  // Frames 11 and 12 reach 1.2, just before the earliest due time of 1.3.
  Frames(2);
  EXPECT_TRUE(ran.empty());
  Frames(4);  // frames 13 to 16: the clock passes 1.3, 1.4, 1.5 and 1.6
  ASSERT_EQ(ran.size(), 4u);
  std::sort(ran.begin(), ran.end());
  for (int t = 0; t < 4; ++t) EXPECT_EQ(ran[t], std::make_pair(t, static_cast<int64_t>(13 + t)));
}

TEST_F(LoomUtilTest, RunAsyncKeepsAtMostEightJobsRunningAndRunsEveryOne) {
  constexpr int kJobs = 20;
  // The jobs hold references to these locals, so the test must not return while one is still
  // running; the loop at its end waits for the job count to fall to zero.
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  int running = 0, most = 0;
  std::atomic<int> submitted{0};
  std::vector<int> replies;  // main thread only
  // Jobs are submitted from a thread of their own because RunAsync blocks its caller while all
  // places are taken. On the main thread the ninth call would wait for ever, as the gate that
  // frees the first eight is opened further down.
  std::jthread submitter([&] {
    for (int i = 0; i < kJobs; ++i) {
      LoomUtil::RunAsync([&, i] {
        std::unique_lock<std::mutex> lock(m);
        // Counted under the lock, so most is the true peak of jobs inside at one time.
        most = std::max(most, ++running);
        cv.notify_all();
        // Waiting gives up the lock, which lets the other jobs come in and be counted while this
        // one holds its place.
        cv.wait(lock, [&] { return open; });
        --running;
        lock.unlock();
        if (i == 3) throw std::runtime_error("a failing job gives its place back");
        // Results go back to the main thread, the only one that touches the game.
        LoomUtil::QueueOnMainThread([&](const std::any& p) { replies.push_back(std::any_cast<int>(p)); }, i);
      });
      // Counts calls that have returned, so a call still waiting for a place is not included.
      ++submitted;
    }
  });
  {
    std::unique_lock<std::mutex> lock(m);
    // With the gate shut no job can leave, so once eight are inside the numbers checked below
    // stand still.
    cv.wait(lock, [&] { return running == LoomUtil::maxThreads; });
    EXPECT_EQ(LoomUtil::numThreads.load(), LoomUtil::maxThreads);
    EXPECT_LE(submitted.load(), LoomUtil::maxThreads) << "a ninth start waits for a place";
    open = true;
  }
  cv.notify_all();
  submitter.join();
  EXPECT_EQ(submitted.load(), kJobs);
  while (replies.size() < static_cast<size_t>(kJobs - 1)) Frames(1);
  EXPECT_EQ(most, LoomUtil::maxThreads);
  // Replies come in whatever order the jobs finish. Job 3 throws before it queues its reply, which
  // leaves 19 of 20.
  std::sort(replies.begin(), replies.end());
  EXPECT_EQ(std::count(replies.begin(), replies.end(), 3), 0);
  EXPECT_EQ(replies.size(), static_cast<size_t>(kJobs - 1));
  while (LoomUtil::numThreads.load() != 0) std::this_thread::yield();
}

}  // namespace
