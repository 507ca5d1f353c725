// Every advertisement request is answered exactly once, on the main thread, whatever the policy.
#include <gtest/gtest.h>

#include <thread>

#include "host/HostBridge.h"
#include "HostFixture.h"

using namespace host;
using hosttest::RecordingListener;

namespace {

class AdvertisementTest : public hosttest::HostTest {
 protected:
  // The ASSERT leaves just this helper when the call fails, not the test; the test then stops at
  // its own check on the calls.
  void RequestRewarded(const std::shared_ptr<RecordingListener>& l, const char* entrance = "reward_reborn") {
    auto r = HostBridge::Get().CallStatic(names::kVantaTool, "showRewardAD", {true, entrance, l});
    ASSERT_TRUE(r.ok()) << r.message;
  }
  void RequestFull(const std::shared_ptr<RecordingListener>& l) {
    auto r = HostBridge::Get().CallStatic(names::kVantaTool, "showFullVideoAD", {true, "FailUIClose_AD", l});
    ASSERT_TRUE(r.ok()) << r.message;
  }
};

// Covers rewarded and full-screen requests, immediate and delayed. A refused fill differs from an
// unearned reward by fromAd: both give a count of 0, but the former reports false.
TEST_F(AdvertisementTest, EachPolicyAnswersOnceWithItsOutcome) {
  using A = AdPolicy::Answer;
  struct Case {
    AdPolicy policy;
    bool rewarded;
    bool fromAd;
    int count;  // -1: the full-screen listener has none
  };
  const Case cases[] = {
      {AdPolicy::Now(A::Reward), true, true, 1},      {AdPolicy::Now(A::NoReward), true, true, 0},
      {AdPolicy::Now(A::NoFill), true, false, 0},     {AdPolicy::AfterFrames(A::Reward, 3), true, true, 1},
      {AdPolicy::Now(A::Reward), false, true, -1},    {AdPolicy::Now(A::NoFill), false, false, -1},
      {AdPolicy::AfterFrames(A::NoReward, 2), false, true, -1},
      // No panel installed: nothing can be shown, and the listener still hears of it.
      {AdPolicy::Now(A::Panel), true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy.ToString() + (c.rewarded ? " rewarded" : " full-screen"));
    Host().ads().SetPolicy(c.policy);
    auto l = std::make_shared<RecordingListener>(c.rewarded);
    c.rewarded ? RequestRewarded(l) : RequestFull(l);
    // The answer must not arrive while the caller is still inside its own request, even when the
    // policy says now.
    EXPECT_TRUE(l->calls().empty()) << "answered inside the request";
    // Taken up at the next frame start, then answered after the policy's frames.
    Frames(c.policy.delayFrames);
    if (c.policy.delayFrames > 0) {
      EXPECT_TRUE(l->calls().empty());
    }
    Frames(1);
    ASSERT_EQ(l->calls().size(), 1u);
    EXPECT_EQ(l->calls()[0].fromAd, c.fromAd);
    EXPECT_EQ(l->calls()[0].rewardCount, c.count);
    // Extra frames would expose a repeated answer.
    Frames(10);
    EXPECT_EQ(l->calls().size(), 1u);
  }
  EXPECT_EQ(Host().ads().openCount(), 0u);
}

TEST_F(AdvertisementTest, RequestsFromAnotherThreadAreAnsweredOnTheMainThread) {
  Host().ads().SetPolicy(AdPolicy::AfterFrames(AdPolicy::Answer::Reward, 1));
  std::vector<std::shared_ptr<RecordingListener>> ls;
  // Even positions get a rewarded listener, and the worker picks the method by the same rule; a
  // mismatch would be refused by the bridge before it became a request.
  for (int i = 0; i < 8; ++i) ls.push_back(std::make_shared<RecordingListener>(i % 2 == 0));
  std::thread worker([&] {
    for (size_t i = 0; i < ls.size(); ++i)
      HostBridge::Get().CallStatic(names::kVantaTool, i % 2 == 0 ? "showRewardAD" : "showFullVideoAD",
                                   {true, "reward_addSpin", ls[i]});
  });
  // Joining first means that all eight requests are in before the main thread runs the frames that
  // answer them, and that the list is no longer shared. A delay of 1 needs two frames, so three
  // leave one to spare.
  worker.join();
  Frames(3);
  for (auto& l : ls) {
    ASSERT_EQ(l->calls().size(), 1u);
    // The listener records the thread it was called on, which must be the one running the frames,
    // not the worker that asked.
    EXPECT_EQ(l->calls()[0].thread, std::this_thread::get_id());
  }
}

// A panel stand-in that lets the test close the advertisement by hand.
class HandPresenter : public IAdPresenter {
 public:
  // Keeps a copy of the completion and answers nothing, so the advertisement stays open until the
  // test calls Complete on it.
  void Present(const AdCompletion& done, double seconds) override {
    shown.push_back(done);
    lastSeconds = seconds;
  }
  std::vector<AdCompletion> shown;
  double lastSeconds = 0;
};

TEST_F(AdvertisementTest, APanelClosedEarlyGivesNoRewardAndASecondAnswerIsRefused) {
  auto panel = std::make_shared<HandPresenter>();
  Host().ads().SetPresenter(panel);
  Host().ads().SetPolicy(AdPolicy::Now(AdPolicy::Answer::Panel));
  Host().ads().SetSeconds(4);
  auto l = std::make_shared<RecordingListener>(true);
  RequestRewarded(l);
  Frames(1);
  ASSERT_EQ(panel->shown.size(), 1u);
  EXPECT_EQ(panel->lastSeconds, 4);
  EXPECT_EQ(panel->shown[0].info().entrance, "reward_reborn");
  EXPECT_TRUE(panel->shown[0].info().rewarded);
  // Being presented is not an answer; the listener hears nothing until the completion is used.
  EXPECT_TRUE(l->calls().empty());

  // The first Complete settles the outcome and returns true. The second returns false and its
  // reward of 1 is dropped, so both the listener and the host's record keep 0.
  EXPECT_TRUE(panel->shown[0].Complete({true, 0}));   // closed before the countdown ran out
  EXPECT_FALSE(panel->shown[0].Complete({true, 1}));  // a late "watched to the end" changes nothing
  Frames(1);
  ASSERT_EQ(l->calls().size(), 1u);
  EXPECT_EQ(l->calls()[0].rewardCount, 0);
  Frames(5);
  EXPECT_EQ(l->calls().size(), 1u);
  ASSERT_EQ(Host().ads().answered().size(), 1u);
  EXPECT_EQ(Host().ads().answered()[0].outcome, (AdOutcome{true, 0}));
}

TEST_F(AdvertisementTest, ListenersOfTheWrongKindOrNoneAreHandledWithoutACall) {
  auto full = std::make_shared<RecordingListener>(false);
  // A full-screen listener handed to the rewarded request does not fit the host's method.
  auto r = HostBridge::Get().CallStatic(names::kVantaTool, "showRewardAD", {true, "reward_reborn", full});
  // The bridge refuses this by type. The null listener below passes the type check, and the call
  // succeeds, but the host logs it and opens no request, so the count stays at zero for both.
  EXPECT_EQ(r.status, CallStatus::ArgumentMismatch);
  engine::LogCapture logs;
  EXPECT_TRUE(HostBridge::Get().CallStatic(names::kVantaTool, "showRewardAD", {true, "reward_reborn", nullptr}).ok());
  Frames(3);
  EXPECT_TRUE(full->calls().empty());
  EXPECT_EQ(Host().ads().requestCount(), 0u);
  EXPECT_TRUE(logs.Contains("without a listener"));
}

TEST_F(AdvertisementTest, AListenerThatRaisesIsLoggedAndTheFrameGoesOn) {
  class Throwing : public HostProxy {
   public:
    Throwing() : HostProxy(names::kAdCloseListener) {
      Implement(names::kAdCloseMethod, {P(ParamKind::Bool)}, ResultType::Void,
                [](const Args&) -> Value { throw std::runtime_error("screen gone"); });
    }
  };
  engine::LogCapture logs;
  auto bad = std::make_shared<Throwing>();
  auto good = std::make_shared<RecordingListener>(false);
  // The failing listener is asked for first and the good one second, and both are due in the same
  // frame, so the good one is reached only if the error is caught in between.
  HostBridge::Get().CallStatic(names::kVantaTool, "showFullVideoAD", {true, "pauseHome_AD", bad});
  RequestFull(good);
  Frames(1);
  EXPECT_EQ(good->calls().size(), 1u);
  EXPECT_TRUE(logs.Contains("screen gone"));
  // Entry 0 is the request made first. The error is kept as its listener status instead of
  // spreading out of the frame.
  EXPECT_EQ(Host().ads().answered().at(0).listenerStatus, CallStatus::HostError);
}

}  // namespace
