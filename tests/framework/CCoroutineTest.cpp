/*
 * Drives coroutine sequences step by step, first directly through MoveNext and then through the
 * manager, and checks which step runs at which call. MoveNext takes the elapsed milliseconds and
 * returns true while there is more to run; a sequence yielded by another runs to its end before
 * its parent goes on. The sequences write to a log held by reference, so the log must outlive the
 * routine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/CCoroutine.h"
#include "framework/CCoroutineManager.h"
#include "framework/CHoldForSecond.h"
#include "framework/CWaitForMillSeconds.h"
#include "framework/CWaitForNextFrame.h"
#include "support/EngineFixture.h"

namespace {

// Notes each step it takes in `log`.
CStepSequence Waits(std::vector<std::string>& log, int32_t ms) {
  // The body is lazy: nothing is logged before the first MoveNext.
  log.push_back("before");
  co_yield CWaitForMillSeconds(ms);
  log.push_back("after");
}

CStepSequence Child(std::vector<std::string>& log) {
  log.push_back("child 1");
  co_yield nullptr;
  log.push_back("child 2");
}

CStepSequence Parent(std::vector<std::string>& log) {
  log.push_back("parent 1");
  co_yield Child(log);
  log.push_back("parent 2");
}

CStepSequence Markers(std::vector<std::string>& log) {
  co_yield CWaitForNextFrame();
  log.push_back("1");
  co_yield CHoldForSecond(5.f);
  log.push_back("2");
  co_yield std::string("anything else");
  log.push_back("3");
}

CStepSequence Fails() {
  co_yield nullptr;
  // The throw sits after a yield, so the first tick passes and the second one fails.
  throw std::runtime_error("step failed");
}

// Calls MoveNext until `log` grows, and gives the number of calls it took.
int CallsUntilStep(CCoroutine& c, std::vector<std::string>& log, int32_t ms) {
  const size_t before = log.size();
  int calls = 0;
  // The bound of 100 stops a routine that never steps from hanging the test; the caller's expected
  // count then fails instead.
  while (log.size() == before && calls < 100) {
    c.MoveNext(ms);
    ++calls;
  }
  return calls;
}

TEST(CCoroutineTest, AMillisecondWaitCountsDownTheTicksHandedIn) {
  std::vector<std::string> log;
  CCoroutine c(Waits(log, 100));
  EXPECT_TRUE(c.MoveNext(16));  // the yielding call: 84 ms left
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  // 68, 52, 36, 20, 4 and -12 after the next six calls; the seventh runs the step.
  EXPECT_EQ(CallsUntilStep(c, log, 16), 7);
  EXPECT_EQ(log.back(), "after");
  EXPECT_FALSE(c.MoveNext(16));
}

TEST(CCoroutineTest, ANestedSequenceRunsFirstAndItsParentGoesOnOneCallAfterItEnds) {
  std::vector<std::string> log;
  CCoroutine c(Parent(log));
  std::vector<std::vector<std::string>> afterEachCall;
  while (c.MoveNext(16)) afterEachCall.push_back(log);
  using V = std::vector<std::string>;
  // Only calls that returned true are recorded. The call that logs "parent 2" returns false, so it
  // is missing here and checked separately below.
  EXPECT_EQ(afterEachCall, (std::vector<V>{
                               {"parent 1"},                                   // yields the child
                               {"parent 1", "child 1"},                        // child's first step
                               {"parent 1", "child 1", "child 2"},             // the child ends and is popped
                           }));
  EXPECT_EQ(log.back(), "parent 2") << "the parent's next step runs one call later, ending the routine";
}

TEST(CCoroutineTest, OtherMarkersAndValuesGoOnAtTheNextCall) {
  std::vector<std::string> log;
  CCoroutine c(Markers(log));
  // Three calls reach the three yields. The hold of 5 seconds does not delay anything: the step
  // after it runs at the next call, with only 1000 ms handed in.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.MoveNext(1000));
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(c.Current().has_value());
  EXPECT_FALSE(c.MoveNext(0));
  EXPECT_EQ(log.size(), 3u);
}

TEST(CCoroutineTest, ResetIsNotSupported) {
  std::vector<std::string> log;
  CCoroutine c(Waits(log, 1));
  try {
    c.Reset();
    FAIL() << "Reset must fail";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This Operation Is Not Supported.");
  }
}

class CCoroutineManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The manager is created after the engine is set up and destroyed before it is torn down.
    CCoroutineManager::CreateInstance();
    m = CCoroutineManager::Instance();
  }
  void TearDown() override {
    CCoroutineManager::DestroyInstance();
    EngineTest::TearDown();
  }
  CCoroutineManager* m = nullptr;
};

TEST_F(CCoroutineManagerTest, RoutinesStartAtTheNextTickAndLeaveWhenTheyEnd) {
  std::vector<std::string> log;
  m->StartCoroutine(Waits(log, 30));
  auto stopped = m->StartCoroutine(Parent(log));
  EXPECT_TRUE(log.empty());
  // Stopped before its first tick, the parent routine never logs anything. Stopping null is
  // accepted and does nothing.
  m->StopCoroutine(stopped);
  m->StopCoroutine(nullptr);
  m->UpdateLogic(20);
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  m->UpdateLogic(20);  // 10 ms were left
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(m->Count(), 1u);
  // The wait of 30 stood at 10 and then -10 after the first two ticks. A tick that uses up the
  // wait does not also run the step, so that happens here.
  m->UpdateLogic(20);
  EXPECT_EQ(log.back(), "after");
  EXPECT_EQ(m->Count(), 0u);
}

TEST_F(CCoroutineManagerTest, ATickIsTheFrameTimeInMillisecondsWithHalvesToEven) {
  // 1/16 s frames are 62.5 ms, ticked as 62: a 125 ms wait left at 63, 1, -61, then the step.
  engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(0.0625));
  std::vector<std::string> log;
  m->StartCoroutine(Waits(log, 125));
  int ticks = 0;
  while (log.size() < 2 && ticks < 20) {
    // A frame has to pass first, since Update takes its tick from the frame time.
    Frames(1);
    m->Update();
    ++ticks;
  }
  // Rounding 62.5 up would leave 62 and then -1, and the step would come at the third tick.
  EXPECT_EQ(ticks, 4) << "one tick for the first step, two waiting, one for the step after (63 ms ticks need 3)";
}

TEST_F(CCoroutineManagerTest, AFailingStepReachesTheCallerAndTheRoutineMayStopItselfMidTick) {
  m->StartCoroutine(Fails());
  m->UpdateLogic(16);
  EXPECT_THROW(m->UpdateLogic(16), std::runtime_error);

  // A new manager starts without the routine that has just failed.
  CCoroutineManager::DestroyInstance();
  CCoroutineManager::CreateInstance();
  m = CCoroutineManager::Instance();
  std::vector<std::string> log;
  std::shared_ptr<CCoroutine> self;
  // The lambda captures by reference because self is assigned only after StartCoroutine returns.
  // The body first runs at the next tick, when self is set. The lambda must also outlive the
  // coroutine, which reads its captures through it.
  auto stopsItself = [&]() -> CStepSequence {
    m->StopCoroutine(self);
    co_return;
  };
  self = m->StartCoroutine(stopsItself());
  m->StartCoroutine(Child(log));
  m->UpdateLogic(16);
  EXPECT_EQ(log, std::vector<std::string>{"child 1"}) << "the routine after the stopped one still ran";
  // The child routine is left, waiting at its yield.
  EXPECT_EQ(m->Count(), 1u);
}

}  // namespace
