/*
 * Runs StartCoroutineTool against a fixed clock and checks when its delayed and repeated actions
 * run and how long their names stay taken. A start registers its routine under a name in
 * DispatcherDic; the name is freed when the work ends, when it is stopped by name, or when
 * everything is cleared. While a name is taken, a second start under it is refused. Most tests
 * note frames or counts in an action, step the engine and then look at both the runs and the name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/StartCoroutineTool.h"
#include "support/EngineFixture.h"

namespace {

// Frames of 0.1 s: frame 10 is one second after a call made before the first frame.
class StartCoroutineToolTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(0.1));
    tool = StartCoroutineTool::Instance();
  }
  // Looks straight into the tool's dictionary, which holds a name for as long as it is taken.
  bool Registered(const std::string& name) const { return tool->DispatcherDic.count(name) != 0; }
  // An action that notes the frame it runs in.
  StartCoroutineTool::Action Note() {
    // The frame is read when the action runs, not when Note is called, so one action can note
    // several runs.
    return [this] { runs.push_back(engine::Time::frameCount()); };
  }
  StartCoroutineTool* tool = nullptr;
  std::vector<int64_t> runs;
};

TEST_F(StartCoroutineToolTest, RepeatDoRunsAtTheCallThenEveryIntervalAndReleasesItsNameAfterTheLast) {
  tool->RepeatDo(Note(), 3, 1.0f, "pulse");
  EXPECT_EQ(runs, std::vector<int64_t>{0}) << "the first run happens inside the call";
  EXPECT_TRUE(Registered("pulse"));
  // Runs at 0, 1 and 2 seconds fall in frames 0, 10 and 20. The routine still waits out one
  // interval after the last, so the name is held through frame 29 and freed in frame 30.
  Frames(29);
  EXPECT_EQ(runs, (std::vector<int64_t>{0, 10, 20}));
  EXPECT_TRUE(Registered("pulse"));
  Frames(1);
  EXPECT_FALSE(Registered("pulse")) << "released one interval after the third run";
  EXPECT_EQ(runs.size(), 3u);
}

TEST_F(StartCoroutineToolTest, RepeatCountsOfZeroAndBelow) {
  struct Case {
    const char* what;
    int times;
    // Five for an endless repeat at 0.5 s: one inside the call, then at 0.5, 1.0, 1.5 and 2.0.
    size_t runsAfterTwoSeconds;
    bool registered;
  };
  const Case cases[] = {
      {"0 never runs and ends within the call, leaving the name free", 0, 0, false},
      {"-1 runs every interval until stopped", -1, 5, true},
      {"any negative count is endless", -7, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one tool and one running clock, so they compare the number of runs and not
    // the frames.
    runs.clear();
    tool->RepeatDo(Note(), c.times, 0.5f, "loop");
    Frames(20);
    EXPECT_EQ(runs.size(), c.runsAfterTwoSeconds);
    EXPECT_EQ(Registered("loop"), c.registered);
    engine::LogCapture log;
    tool->StopRunningCoroutine("loop");
    // Success is logged just for a name that was still registered, so the case of 0 must not show
    // it.
    EXPECT_EQ(log.Contains("Stop Coroutine : loop Success!!!"), c.registered);
    Frames(10);
    EXPECT_EQ(runs.size(), c.runsAfterTwoSeconds) << "nothing runs after the stop";
  }
}

TEST_F(StartCoroutineToolTest, ASecondStartUnderAWaitingNameWarnsAndRunsNothing) {
  engine::LogCapture log;
  int first = 0, second = 0;
  tool->WaitToDo([&] { ++first; }, 0.5f, "save");
  // Had this start been accepted, its shorter wait would have ended in frame 1. The final count of
  // 1 for second comes from the later start alone.
  tool->WaitToDo([&] { ++second; }, 0.1f, "save");
  EXPECT_EQ(log.Count("this same methoName already exist"), 1u);
  Frames(4);
  EXPECT_EQ(first, 0);
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(Registered("save"));
  tool->WaitToDo([&] { ++second; }, 0.1f, "save");
  Frames(1);
  EXPECT_EQ(second, 1) << "a released name can be used again";
}

TEST_F(StartCoroutineToolTest, StoppingANameThatIsNotRunningOnlyWarns) {
  engine::LogCapture log;
  tool->StopRunningCoroutine("ghost");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "the coroutines name of ghost is not running.");
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Warning);
}

TEST_F(StartCoroutineToolTest, ParameterFormsHandTheirParameterOn) {
  std::vector<std::string> got;
  std::function<void(std::string)> say = [&](std::string s) { got.push_back(s); };
  tool->WaitToDo<std::string>(say, 0.2f, "later");
  tool->RepeatDo<std::string>(say, 2, 0.1f, "again");
  EXPECT_EQ(got, std::vector<std::string>{"again"});
  Frames(2);
  // The repeat runs inside the call and in frame 1; the wait of 0.2 ends in frame 2, so it comes
  // last although it was started first.
  EXPECT_EQ(got, (std::vector<std::string>{"again", "again", "later"}));
}

// Sets 1 before its first wait and 2 after it, so the value shows how far the routine has come.
// The reference must stay valid until the routine ends.
engine::Routine Steps(int& step) {
  step = 1;
  co_await engine::WaitForSeconds{0.3f};
  step = 2;
}

TEST_F(StartCoroutineToolTest, OnlyAWrappedRoutineReleasesItsName) {
  int wrapped = 0, plain = 0;
  // The name is given twice: RunCoroutine registers the routine under it, and the wrapper needs it
  // to free that entry at the end.
  tool->RunCoroutine(tool->DoCoroutine(Steps(wrapped), "wrapped"), "wrapped");
  tool->RunCoroutine(Steps(plain), "plain");
  EXPECT_EQ(wrapped, 1);
  Frames(3);
  EXPECT_EQ(wrapped, 2);
  EXPECT_EQ(plain, 2);
  Frames(1);  // the wrapper goes on once the routine it waits for has ended
  EXPECT_FALSE(Registered("wrapped"));
  EXPECT_TRUE(Registered("plain")) << "a plain routine keeps its name until it is stopped";
}

TEST_F(StartCoroutineToolTest, ClearAllStopsEveryRoutineAndForgetsEveryName) {
  int runs = 0;
  tool->RepeatDo([&] { ++runs; }, -1, 0.1f, "a");
  tool->WaitToDo([&] { ++runs; }, 0.1f);
  tool->ClearAllCoroutine();
  Frames(5);
  // The one run is the repeat's first, made inside the call. The wait started without a name is
  // stopped too, or it would have added a second.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(tool->DispatcherDic.empty());
}

}  // namespace
