/*
 * Checks the millisecond timers of CTimerManager: ids, firing, repetition, pausing, removal and
 * changes made from inside callbacks. Some tests go through Tick, which advances the engine clock
 * and then lets the manager read it. Others call UpdateTimer with a chosen number of milliseconds
 * and so bypass the clock. Callbacks receive the id of their timer, and a finished timer stays
 * listed for a while before it is dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Debug.h"
#include "framework/CTimerManager.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test a new manager, so ids start again at 1. The manager is created after the engine
// is set up and destroyed before the engine is torn down.
class TimerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CTimerManager::CreateInstance();
    t = CTimerManager::Instance();
  }
  void TearDown() override {
    CTimerManager::DestroyInstance();
    EngineTest::TearDown();
  }
  // One engine frame of the fixed 1/60 s clock, then the timer tick the start component runs.
  void Tick(int n = 1) {
    // The frame has to come first, because Update takes the elapsed time from the engine clock.
    for (int i = 0; i < n; ++i) {
      Frames(1);
      t->Update();
    }
  }
  CTimerManager* t = nullptr;
};

TEST_F(TimerTest, IdsStartAtOneAndZeroNamesNothing) {
  EXPECT_EQ(t->AddTimer(10, 1, [](int) {}), 1);
  EXPECT_EQ(t->AddTimer(10, 1, [](int) {}), 2);
  t->RemoveTimer(0);
  EXPECT_EQ(t->GetTimerCurrent(0), -1);
  EXPECT_EQ(t->GetLeftTime(99), -1);
  int id = 2;
  // Takes the id by reference and sets it to 0, a value that names no timer. The timer itself is
  // only marked finished and can still be looked up until a later pass drops it.
  t->RemoveTimerSafely(id);
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(t->GetTimer(2)->IsFinished());
}

TEST_F(TimerTest, OneShotFiresOnceThenFinishesThenLeaves) {
  std::vector<int> fired;
  int id = t->AddTimer(500, 1, [&](int seq) { fired.push_back(seq); });
  Tick(29);  // 29 x 1/60 s: 483 ms
  EXPECT_TRUE(fired.empty());
  Tick();  // 500 ms
  EXPECT_EQ(fired, std::vector<int>{id});
  // One tick after firing, the timer is still listed as finished; the tick after that removes it.
  // Code that holds the pointer from GetTimer must not keep it across ticks.
  Tick();
  ASSERT_NE(t->GetTimer(id), nullptr);
  EXPECT_TRUE(t->GetTimer(id)->IsFinished());
  Tick();
  EXPECT_EQ(t->GetTimer(id), nullptr);
  EXPECT_EQ(fired.size(), 1u);
}

// A loop count of zero or below repeats until the timer is removed. At 1/60 s a period of 1000 ms
// takes 60 ticks, so calls come at ticks 60 and 120.
TEST_F(TimerTest, ZeroAndNegativeLoopsRepeatDroppingTheExcess) {
  for (int loop : {0, -1, -7}) {
    int count = 0;
    int id = t->AddTimer(1000, loop, [&](int) { ++count; });
    Tick(59);
    EXPECT_EQ(count, 0) << loop;
    Tick();
    EXPECT_EQ(count, 1) << loop;
    Tick(59);
    EXPECT_EQ(count, 1) << loop;
    Tick();
    EXPECT_EQ(count, 2) << loop;
    t->RemoveTimer(id);
    // 200 ticks are more than three periods, enough to show that a removed timer stays silent.
    Tick(200);
    EXPECT_EQ(count, 2) << loop;
  }
}

// A period of 0 fires on every pass. Each throw is logged and uses up one loop, and the timer
// behind it in the list still runs in the same pass.
TEST_F(TimerTest, ThrowingCallbackIsLoggedAndTheTimerKeepsItsSchedule) {
  engine::LogCapture log;
  int calls = 0;
  t->AddTimer(0, 3, [&](int) {
    ++calls;
    throw std::runtime_error("callback failed");
  });
  int after = 0;
  t->AddTimer(0, 3, [&](int) { ++after; });
  t->UpdateTimer(16, CTimerManager::enTimerType::Normal);
  t->UpdateTimer(16, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(log.Count("callback failed"), 2u);
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
}

TEST_F(TimerTest, ChangesDuringAPass) {
  std::vector<std::string> order;
  int victim = 0;
  t->AddTimer(0, 1, [&](int) {
    order.push_back("first");
    // victim is captured by reference because its id is known only after the second AddTimer.
    // Removing a later timer stops it within the running pass, while a timer added here is still
    // reached in that pass.
    t->RemoveTimer(victim);
    t->AddTimer(0, 1, [&](int) { order.push_back("added"); });
  });
  victim = t->AddTimer(0, 1, [&](int) { order.push_back("victim"); });
  t->UpdateTimer(16, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));

  // A callback that empties the list ends the pass without touching freed timers.
  t->AddTimer(0, -1, [&](int) { t->RemoveAllTimer(); });
  t->AddTimer(0, -1, [&](int) { order.push_back("never"); });
  t->UpdateTimer(16, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(t->TimerCount(CTimerManager::enTimerType::Normal), 0u);
  EXPECT_EQ(order.back(), "added");
}

TEST_F(TimerTest, PauseResumeResetAndLeftTime) {
  int id = t->AddTimer(1500, 1, [](int) {});
  t->UpdateTimer(600, CTimerManager::enTimerType::Normal);
  // 1500 - 600 leaves 900 ms, and the integer division by 1000 gives 0.
  EXPECT_EQ(t->GetLeftTime(id), 0) << "900 ms truncated to whole seconds";
  t->PauseTimer(id);
  // Time that passes during a pause is not counted, so the timer stands at 600 and reaches 700
  // after the next 100 ms.
  t->UpdateTimer(600, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(t->GetTimerCurrent(id), 600);
  t->ResumeTimer(id);
  t->UpdateTimer(100, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(t->GetTimerCurrent(id), 700);
  t->ResetTimerTotalTime(id, 1500);
  EXPECT_EQ(t->GetTimerCurrent(id), 700) << "an equal period changes nothing";
  // A different period restarts the count from 0, which leaves the full 3000 ms, or 3 seconds.
  t->ResetTimerTotalTime(id, 3000);
  EXPECT_EQ(t->GetTimerCurrent(id), 0);
  EXPECT_EQ(t->GetLeftTime(id), 3);
}

TEST_F(TimerTest, RemoveByCallbackMatchesTheSameDelegate) {
  struct Target {
    int n = 0;
    void Hit(int) { ++n; }
  } target;
  auto d = CTimerManager::SingleHandler::Bind(&target, &Target::Hit);
  t->AddTimer(0, -1, d);
  // Bound separately to the same object and method, so it compares equal to d. One RemoveTimer
  // call must take both timers and leave the lambda's alone.
  t->AddTimer(0, -1, CTimerManager::SingleHandler::Bind(&target, &Target::Hit));
  int other = 0;
  t->AddTimer(0, -1, [&](int) { ++other; });
  t->RemoveTimer(d);
  t->UpdateTimer(16, CTimerManager::enTimerType::Normal);
  EXPECT_EQ(target.n, 0);
  EXPECT_EQ(other, 1);
}

// A frame lasts 16.67 ms; the counter shows the whole 16 and the fraction waits for later frames.
TEST_F(TimerTest, FrameOfSixteenPointNineCountsSixteen) {
  int id = t->AddTimer(10000, 1, [](int) {});
  Frames(1);
  t->Update();
  EXPECT_EQ(t->GetTimerCurrent(id), 16);
}

// Whole milliseconds a frame would lose 2/3 ms each time: a one-second timer would fire three
// frames late and a midnight countdown fall an hour behind in a day.
TEST_F(TimerTest, FramesCarryTheirFractionSoTimersKeepPaceWithTheClock) {
  int fired = 0, firedAt = -1;
  int frame = 0;
  const int second = t->AddTimer(1000, 1, [&](int) {
    ++fired;
    firedAt = frame;
  });
  const int counter = t->AddTimer(100000000, 1, [](int) {});
  for (frame = 1; frame <= 60; ++frame) Tick();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedAt, 60);
  // Dropping the fraction on each of the 60 frames would leave 60 * 16 = 960 here.
  EXPECT_EQ(t->GetTimerCurrent(counter), 1000);
  // Goes on from frame 61, so 3600 frames have run in total, one minute of the clock.
  for (; frame <= 3600; ++frame) Tick();
  EXPECT_EQ(t->GetTimerCurrent(counter), 60000);
  (void)second;
}

}  // namespace
