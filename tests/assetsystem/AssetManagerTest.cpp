// The asset manager's poll pass: five frames in six, a 1000 ms budget that does not count done
// callbacks, and no task skipped when the one before it leaves the list.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/Debug.h"
#include "engine/Time.h"

using assettest::AssetTest;

namespace {

// Fake clock in milliseconds, read by Stopwatch while these tests run. Time passes only when a
// FakeTask adds to it, so the budget checks do not depend on the speed of the machine.
double g_nowMs = 0;

// A task that needs a given number of polls, each costing some fake milliseconds.
class FakeTask : public AbTask {
 public:
  FakeTask(std::string name, int polls, double msPerPoll = 0) : name_(std::move(name)), left_(polls), cost_(msPerPoll) {}
  // Returns true while more polls are needed. The last poll sets the done flag and returns false
  // in the same call, so a task made with 1 poll finishes on its first.
  bool Update() override {
    g_nowMs += cost_;
    polledOnFrames.push_back(engine::Time::frameCount());
    if (left_ > 0) --left_;
    if (left_ == 0) mIsDone = true;
    return !mIsDone;
  }
  bool IsDone(bool) override { return mIsDone; }
  float Progress(bool) override { return mIsDone ? 1.f : 0.f; }
  void Retain(const AbReferencer&) override {}
  void Release(const AbReferencer&, bool) override {}
  // Puts its own cost on the clock, so a test can tell whether the manager counts callback time.
  void DoneInvoke() override {
    ++doneCalls;
    g_nowMs += doneCostMs;
    if (onDone) onDone();
  }
  std::string ToString() const override { return "[FakeTask]" + name_; }

  // One entry per poll: the size gives the number of polls and the values the frames they fell on.
  std::vector<int64_t> polledOnFrames;
  int doneCalls = 0;
  double doneCostMs = 0;
  std::function<void()> onDone;

 private:
  std::string name_;
  int left_;
  double cost_;
};

class AssetManagerTest : public AssetTest {
 protected:
  // The base sets up the manager and runs a frame first; the clock is then zeroed, so each test
  // starts from 0 ms.
  void SetUp() override {
    AssetTest::SetUp();
    g_nowMs = 0;
    Stopwatch::SetSource([] { return g_nowMs; });
  }
  void TearDown() override {
    // The source is static, so it is dropped here to keep the fake clock from reaching later
    // tests.
    Stopwatch::SetSource(nullptr);
    AssetTest::TearDown();
  }
  std::shared_ptr<FakeTask> Add(std::string name, int polls, double ms = 0) {
    auto t = std::make_shared<FakeTask>(std::move(name), polls, ms);
    // Goes straight into the manager's list, without a load context; tasks are polled in the order
    // they are added.
    manager_->abAsyncLoadList.push_back(t);
    return t;
  }
};

TEST_F(AssetManagerTest, PollsOnFiveFramesInSix) {
  auto t = Add("long", 1000);
  // Any 18 frames in a row hold three multiples of 6, which leaves 15 polls whatever the starting
  // frame. With 1000 polls needed, the task cannot finish early.
  Frames(18);
  ASSERT_FALSE(t->polledOnFrames.empty());
  for (int64_t f : t->polledOnFrames) EXPECT_NE(f % 6, 0) << "polled on frame " << f;
  EXPECT_EQ(t->polledOnFrames.size(), 15u);
}

TEST_F(AssetManagerTest, APassOverItsBudgetStopsWithTheLogLineAndLeavesTheRestQueued) {
  auto a = Add("a", 5, 600);
  auto b = Add("b", 5, 600);
  auto c = Add("c", 5, 600);
  engine::LogCapture log;
  // Called directly, so exactly one pass runs. After a the clock stands at 600 ms, within the
  // budget of 1000; after b it stands at 1200, so the pass stops at index 1 and c is not reached.
  manager_->PollPass();
  EXPECT_EQ(log.Count("加载时间过长:index=1 use time=1200ms,op = [FakeTask]b"), 1u);
  EXPECT_EQ(a->polledOnFrames.size(), 1u);
  EXPECT_EQ(b->polledOnFrames.size(), 1u);
  EXPECT_TRUE(c->polledOnFrames.empty());
  EXPECT_EQ(manager_->abAsyncLoadList.size(), 3u);
}

TEST_F(AssetManagerTest, TimeSpentInDoneCallbacksIsNotCounted) {
  auto slow = Add("slow", 1);
  slow->doneCostMs = 2000;
  auto next = Add("next", 3, 10);
  engine::LogCapture log;
  // The callback of slow moves the clock by 2000 ms, twice the budget. The pass must leave that
  // out and still poll next, whose own cost is 10 ms.
  manager_->PollPass();
  EXPECT_EQ(slow->doneCalls, 1);
  EXPECT_EQ(next->polledOnFrames.size(), 1u);
  EXPECT_EQ(log.Count("加载时间过长"), 0u);
}

TEST_F(AssetManagerTest, TasksFinishingInOnePassAreAllRemovedWithoutSkippingTheNext) {
  auto a = Add("a", 1);
  auto b = Add("b", 1);
  auto c = Add("c", 2);
  // a and b finish one after the other. If the index moved on after a removal, b would slide into
  // a's place and miss this pass. c needs 2 polls and ends in the second pass.
  manager_->PollPass();
  EXPECT_EQ(a->doneCalls, 1);
  EXPECT_EQ(b->doneCalls, 1);
  EXPECT_EQ(c->polledOnFrames.size(), 1u);
  ASSERT_EQ(manager_->abAsyncLoadList.size(), 1u);
  EXPECT_EQ(manager_->abAsyncLoadList[0], c);
  manager_->PollPass();
  EXPECT_EQ(c->doneCalls, 1);
  EXPECT_TRUE(manager_->abAsyncLoadList.empty());
}

TEST_F(AssetManagerTest, TheManagerIsThereFromItsCreationAndGoneWithIt) {
  EXPECT_EQ(ABSystem::Instance.get(), manager_.get());
  EXPECT_EQ(ABMgr::Instance.get(), manager_.get());
  EXPECT_TRUE(manager_->isUseAssetBundle);
  // A path with a backslash is refused by an exception.
  EXPECT_THROW(manager_->EditorAssertLoadAb("a\\b"), std::runtime_error);
  engine::Object::Destroy(manager_->gameObject());
  Frames(1);
  EXPECT_FALSE(ABSystem::Instance);
  // Without a manager an immediate load still works; one over frames is refused and said so.
  Write("Bits/x.txt", "x");
  EXPECT_TRUE(ABSystem::ui.bundle->LoadImme(AbTag::Global, eText, "Bits/x")->resTextAsset());
  engine::LogCapture log;
  bool called = false;
  // The refusal still reports back: the callback runs with null before LoadAsync returns.
  EXPECT_FALSE(ABSystem::ui.bundle->LoadAsync(AbTag::Null, eText, "Bits/x", [&](std::shared_ptr<CAsset> t) {
    called = true;
    EXPECT_FALSE(t);
  }));
  EXPECT_TRUE(called);
  EXPECT_EQ(log.Count("no asset manager"), 1u);
}

}  // namespace
