/*
 * Steps the engine frame by frame and checks when delayed calls, coroutines, delegates, log stamps
 * and the frame pacer act. In the engine tests a component is added to a GameObject, Frames(n)
 * advances the clock by n steps of 1/60 s, and what the component recorded is compared with the
 * expected frames. The pacer tests hand in made-up clock times, so nothing really sleeps.
 */
#include <thread>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps its own record of what the engine called and when. Invoke looks a method up by text, so
// Tick has to be registered in the constructor before a test can ask for it.
class Ticker : public MonoBehaviour {
 public:
  std::vector<long long> fired;
  std::vector<std::string> steps;
  Ticker() {
    RegisterMethod("Tick", [this] { fired.push_back(Time::frameCount()); });
  }
  // Each co_await gives control back to the engine, so the frame noted after it is the one on
  // which the routine was resumed.
  Routine Waits() {
    steps.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("frame@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.5f};
    steps.push_back("half@" + std::to_string(Time::frameCount()));
    // Runs Child to its end first; the parent then goes on one frame after the child's last step,
    // 39 after 38 in the test.
    co_await Child();
    steps.push_back("after-child@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    co_await WaitForSeconds{0.1f};
    steps.push_back("child@" + std::to_string(Time::frameCount()));
  }
  // Has no end of its own, so it stops only from outside; it adds one step per frame until then.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
};

class TimingTest : public testsupport::EngineTest {};

TEST_F(TimingTest, DelayedCallsFireOnTheRightFrame) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->Invoke("Tick", 0.1f);  // 6 frames of 1/60 s
  Frames(10);
  EXPECT_EQ(t->fired, (std::vector<long long>{6}));
  t->fired.clear();
  // Asked for between frames 10 and 11: first call on 11, then every 0.05 s from frame 10's time.
  t->InvokeRepeating("Tick", 0.f, 0.05f);
  Frames(9);
  // 0.05 s is three frames, so calls fall due at 10, 13, 16 and 19. The one due at 10 runs on 11,
  // and its lateness does not shift the later ones.
  EXPECT_EQ(t->fired, (std::vector<long long>{11, 13, 16, 19}));
  EXPECT_TRUE(t->IsInvoking("Tick"));
  t->CancelInvoke("Tick");
  EXPECT_FALSE(t->IsInvoking("Tick"));
  Frames(6);
  EXPECT_EQ(t->fired.size(), 4u);
}

TEST_F(TimingTest, DestroyCancelsDelayedCallsAndUnknownMethodsAreLogged) {
  LogCapture logs;
  auto* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  t->Invoke("Tick", 0.05f);
  t->Invoke("Nope", 0.05f);
  // An unregistered name is reported at the Invoke call itself, before a frame has run.
  EXPECT_TRUE(logs.Contains("Nope couldn't be called"));
  Object::Destroy(go);
  Frames(10);
  EXPECT_EQ(Engine::Get().pendingInvokeCount(), 0u);
}

TEST_F(TimingTest, RoutinesWaitFramesSecondsAndEachOther) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  Frames(1);
  // The body runs at once up to its first co_await, which is why the first step is stamped with
  // frame 1.
  t->StartCoroutine(t->Waits());
  Frames(60);
  // Started on frame 1; the next frame is 2; 0.5 s after frame 2 is frame 32; the child 0.1 s later.
  EXPECT_EQ(t->steps, (std::vector<std::string>{"begin@1", "frame@2", "half@32", "child@38", "after-child@39"}));
}

TEST_F(TimingTest, RoutinesStopWithTheirHostOrOnRequest) {
  auto* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  Coroutine c = t->StartCoroutine(t->Forever());
  Frames(3);
  EXPECT_EQ(t->steps.size(), 3u);
  t->StopCoroutine(c);
  Frames(3);
  EXPECT_EQ(t->steps.size(), 3u);
  EXPECT_TRUE(c.done());
  t->StartCoroutine(t->Forever());
  // The routine just started has not reached its first tick, so the count stays at 3.
  go->SetActive(false);  // deactivation ends routines
  Frames(2);
  EXPECT_EQ(t->steps.size(), 3u);
  go->SetActive(true);
  t->StartCoroutine(t->Forever());
  Object::Destroy(go);
  Frames(2);
  // The count is the whole engine's, so zero shows that the routines ended by request, by
  // deactivation and by destruction are all gone.
  EXPECT_EQ(Engine::Get().routineCount(), 0u);
}

struct Counter {
  int n = 0;
  void Add() { ++n; }
  void Sub() { --n; }
};

TEST(DelegateTest, EqualityAndCombinedRemoval) {
  Counter a, b;
  using D = Delegate<void()>;
  EXPECT_TRUE(D::Bind(&a, &Counter::Add) == D::Bind(&a, &Counter::Add));
  EXPECT_FALSE(D::Bind(&a, &Counter::Add) == D::Bind(&b, &Counter::Add));
  EXPECT_FALSE(D::Bind(&a, &Counter::Add) == D::Bind(&a, &Counter::Sub));
  // Lambdas compare by identity: a copy is equal, another lambda with the same empty body is not.
  D lambda = [] {};
  D copy = lambda;
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == D([] {}));

  MulticastDelegate<void()> m;
  m += D::Bind(&a, &Counter::Add);
  m += D::Bind(&b, &Counter::Add);
  m += D::Bind(&a, &Counter::Add);
  m();
  EXPECT_EQ(a.n, 2);
  m -= D::Bind(&a, &Counter::Add);  // the last one
  ASSERT_EQ(m.size(), 2u);
  // The list was a, b, a. Taking the last match leaves a, b; taking the first would leave b, a.
  EXPECT_EQ(m.list()[0].target(), &a);
  EXPECT_EQ(m.list()[1].target(), &b);
  m -= D::Bind(&a, &Counter::Sub);  // never added: nothing
  EXPECT_EQ(m.size(), 2u);

  MulticastDelegate<void()> pair;
  pair += D::Bind(&a, &Counter::Add);
  pair += D::Bind(&b, &Counter::Add);
  // The list is a, b, a, b, and each subtraction of the pair takes away one a and one b.
  MulticastDelegate<void()> all = pair + pair;
  all -= pair;
  EXPECT_EQ(all.size(), 2u);
  all -= pair;
  EXPECT_TRUE(all.empty());
}

class Target : public MonoBehaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

TEST_F(TimingTest, DelegateToADestroyedComponentDoesNothing) {
  auto* go = GameObject::Create("x");
  auto* t = go->AddComponent<Target>();
  auto d = Delegate<void()>::Bind(t, &Target::Hit);
  d();
  EXPECT_EQ(t->hits, 1);
  Object::Destroy(go);
  // Lets the destruction take effect. From here t must not be read, so the last check looks only
  // at the call and not at hits.
  Frames(1);
  EXPECT_NO_THROW(d());
}

}  // namespace

// Lines logged from a worker thread must not read the frame clock, which the main thread writes.
TEST_F(TimingTest, LogLinesCarryTheFrameOnlyWhenLoggedOnTheMainThread) {
  Frames(3);
  // Drops what the set-up may have logged, so that exactly two lines can be expected.
  engine::Logger::Get().ClearRecent();
  engine::Logger::Get().Log(engine::LogLevel::Message, "main");
  std::thread worker([] { engine::Logger::Get().Log(engine::LogLevel::Message, "worker"); });
  worker.join();
  const auto lines = engine::Logger::Get().Recent();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].frame, engine::Time::frameCount());
  EXPECT_EQ(lines[1].frame, -1);
  EXPECT_EQ(lines[1].realtime, 0.0);
}

namespace {

using PaceClock = FramePacer::Clock;

// Accepts fractions such as 1000.0 / 60. The cast drops what is smaller than a clock tick, so the
// tests compare with a margin of 0.01 ms.
PaceClock::duration Ms(double ms) {
  return std::chrono::duration_cast<PaceClock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// A 16 ms budget runs 62.5 frames a second; the pace keeps 60, whatever each frame took.
TEST(FramePacerTest, SixtyFramesASecondTakeOneSecondWhateverEachFrameTook) {
  const PaceClock::time_point t0{};
  FramePacer pacer(t0);
  PaceClock::time_point now = t0, next{};
  for (int i = 0; i < 60; ++i) {
    now += Ms(i % 3 == 0 ? 9 : 4);  // the frame's own work
    next = pacer.Next(60, now);
    ASSERT_GE(next, now);
    now = next;  // slept until then
  }
  // The work of 9 or 4 ms fits the 16.67 ms period, so the total depends on the deadlines alone
  // and rounding must not add up over 60 frames.
  EXPECT_LT(std::chrono::abs(now - (t0 + Ms(1000))), Ms(0.01));
}

TEST(FramePacerTest, AStallStartsANewPaceAndARateChangeCountsFromItsFirstFrame) {
  const PaceClock::time_point t0{};
  FramePacer pacer(t0);
  PaceClock::time_point now = pacer.Next(60, t0);
  now = pacer.Next(60, now);
  // Half a second lost: no burst of frames to catch up, the next starts now.
  now += Ms(500);
  EXPECT_EQ(pacer.Next(60, now), now);
  // Deadlines now lie 16.67 and 33.33 ms after the stall. The following call comes at 36.67 ms and
  // still gets the 33.33 one, already past, so the lost time is made up.
  const PaceClock::time_point after = pacer.Next(60, now);
  EXPECT_LT(std::chrono::abs(after - (now + Ms(1000.0 / 60))), Ms(0.01));
  // A frame a little late is caught up by the next deadlines.
  EXPECT_LT(std::chrono::abs(pacer.Next(60, after + Ms(20)) - (now + Ms(2000.0 / 60))), Ms(0.01));
  // This is 56.67 ms after the stall. The new rate drops the old deadlines and gives one full
  // period of 33.33 ms from here.
  const PaceClock::time_point at30 = after + Ms(40);
  EXPECT_LT(std::chrono::abs(pacer.Next(30, at30) - (at30 + Ms(1000.0 / 30))), Ms(0.01));
}

}  // namespace
