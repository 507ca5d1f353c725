/*
 * Exercises four kinds of singleton and the two logging classes. CSingleton is created and
 * destroyed by explicit calls, Singleton makes itself on first use, CMonoSingleton registers a
 * component that someone adds, and SingletonMono finds its component in the scene or puts one on a
 * shared object. The log tests cover how LOG builds its lines and how the flag handed to Log
 * silences the game's own. Much of this state is static, so LogTest clears its flag when a test
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/CMonoSingleton.h"
#include "framework/CSingleton.h"
#include "framework/LOG.h"
#include "framework/Singleton.h"
#include "framework/SingletonMono.h"
#include "support/EngineFixture.h"

namespace {

// The counters are static because they have to outlast the instance, which is gone when UnInit is
// checked.
struct Counted : CSingleton<Counted> {
  static inline int inits = 0, uninits = 0;
  static inline bool sawSelf = false;
  void Init() override {
    ++inits;
    // True only if the instance is already registered when Init runs; otherwise code called from
    // Init could not reach the singleton.
    sawSelf = Instance() == this;
  }
  void UnInit() override { ++uninits; }
};

struct Lazy : Singleton<Lazy> {
  static inline int made = 0;
  Lazy() { ++made; }
};

// Counts per object, since two copies exist side by side in the test and the refused one must show
// 0.
struct Unique : CMonoSingleton<Unique> {
  int inits = 0;
  void Init() override { ++inits; }
};

struct ServiceA : SingletonMono<ServiceA> {};
struct ServiceB : SingletonMono<ServiceB> {};

class SingletonTest : public testsupport::EngineTest {};

TEST_F(SingletonTest, CreateOnceDestroyOnceThenReportMissing) {
  engine::LogCapture log;
  Counted::CreateInstance();
  Counted* first = Counted::Instance();
  // A second create keeps the first instance, runs no second Init and logs nothing.
  Counted::CreateInstance();
  EXPECT_EQ(Counted::Instance(), first);
  EXPECT_EQ(Counted::inits, 1);
  EXPECT_TRUE(Counted::sawSelf);
  EXPECT_TRUE(log.entries().empty());

  Counted::DestroyInstance();
  // Destroying again does nothing and stays silent; the single log entry expected below comes from
  // Instance().
  Counted::DestroyInstance();
  EXPECT_EQ(Counted::uninits, 1);
  // HasInstance asks without complaint, while Instance() on a missing one logs an error with its
  // call stack and returns null.
  EXPECT_FALSE(Counted::HasInstance());
  EXPECT_EQ(Counted::Instance(), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "未创建实例:" + FullTypeName<Counted>());
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
  EXPECT_FALSE(log.entries()[0].callstack.empty());
}

TEST_F(SingletonTest, LazySingletonIsMadeOnceOnFirstUse) {
  Lazy& a = Lazy::Instance();
  Lazy& b = Lazy::GetInstance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Lazy::made, 1);
}

TEST_F(SingletonTest, SecondMonoSingletonDisablesItselfAndTheFirstStays) {
  // The two components sit on separate objects so that each can be destroyed without the other.
  auto* go = engine::GameObject::Create("A");
  Unique* first = go->AddComponent<Unique>();
  Unique* second = engine::GameObject::Create("B")->AddComponent<Unique>();
  EXPECT_EQ(Unique::Instance(), first);
  EXPECT_FALSE(second->enabled());
  EXPECT_TRUE(first->enabled());
  // The second copy has found the place taken and disables itself without running Init, so it sets
  // nothing up that would need undoing.
  EXPECT_EQ(second->inits, 0);

  // The disabled copy going away must not unregister the live one.
  engine::Engine::Get().DestroyImmediate(second->gameObject());
  EXPECT_EQ(Unique::Instance(), first);

  engine::LogCapture log;
  // Destroying the registered copy clears the slot, and from then on Instance() reports the
  // missing object.
  engine::Engine::Get().DestroyImmediate(go);
  EXPECT_FALSE(Unique::HasInstance());
  EXPECT_EQ(Unique::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("GameObject未加载:" + FullTypeName<Unique>()));
}

TEST_F(SingletonTest, SingletonMonoSharesOneManagerObject) {
  ServiceA* a = ServiceA::Instance();
  ServiceB* b = ServiceB::Instance();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->gameObject(), b->gameObject());
  EXPECT_EQ(a->gameObject()->name(), "SingletonManager");
  EXPECT_TRUE(a->gameObject()->persistent());
  // A second request finds the component made by the first and adds no other.
  EXPECT_EQ(ServiceA::Instance(), a);
  // Counts the root objects by name, as comparing the two components' owners would not reveal a
  // spare manager left in the scene.
  size_t managers = 0;
  for (auto* r : engine::Engine::Get().roots())
    if (r->name() == "SingletonManager") ++managers;
  EXPECT_EQ(managers, 1u);
}

// A component placed by hand is adopted, and the manager object is not made when nothing needs it.
TEST_F(SingletonTest, SingletonMonoPrefersAComponentAlreadyInTheScene) {
  ServiceA* placed = engine::GameObject::Create("Placed")->AddComponent<ServiceA>();
  EXPECT_EQ(ServiceA::Instance(), placed);
  EXPECT_EQ(engine::GameObject::Find("SingletonManager"), nullptr);
}

class LogTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The flag is static and would otherwise carry over into whatever test runs next.
    Log::debugEnabled = nullptr;
    EngineTest::TearDown();
  }
  // Stands in for the player's debug flag, which the game hands in.
  static inline bool debugFlag = true;
};

TEST_F(LogTest, FailedAssertLinesAreBuiltFromTheFormat) {
  struct Case {
    std::optional<std::string> format;
    std::optional<std::vector<engine::FormatArg>> params;
    std::string expectedStart;
    // False compares the start of the line alone, because the call stack that follows differs from
    // build to build.
    bool exact;
  };
  // An empty format counts as no format, and both put the call stack in the line. A format without
  // parameters is written as it stands, so "x {0}" keeps its braces.
  const std::vector<Case> cases = {
      {std::string(""), std::nullopt, "Assert failed!  no assert detail, stacktrace is :", false},
      {std::nullopt, std::nullopt, "Assert failed!  no assert detail, stacktrace is :", false},
      {std::string("x {0}"), std::nullopt, "Assert failed! x {0}", true},
      {std::string("x {0} y {1}"), std::vector<engine::FormatArg>{1, "b"}, "Assert failed! x 1 y b", true},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    LOG::Assert(false, c.format, c.params);
    ASSERT_EQ(log.entries().size(), 1u);
    const auto& e = log.entries()[0];
    EXPECT_EQ(e.level, engine::LogLevel::Error);
    if (c.exact) EXPECT_EQ(e.text, c.expectedStart);
    else {
      // Searching backwards from position 0 can match nowhere but at the start, which makes this a
      // test for a prefix.
      EXPECT_EQ(e.text.rfind(c.expectedStart, 0), 0u) << e.text;
      EXPECT_GT(e.text.size(), c.expectedStart.size()) << "the call stack stands in the placeholder";
    }
  }
}

TEST_F(LogTest, AssertWithTooFewParametersLogsTheFailureInsteadOfThrowing) {
  engine::LogCapture log;
  EXPECT_NO_THROW(LOG::Assert(false, std::string("{0} {1}"), std::vector<engine::FormatArg>{1}));
  // The formatting failure is logged first, then a bare line, so the failed assert is still seen
  // when its own message cannot be built.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[1].text, "Assert failed!");
  EXPECT_NE(log.entries()[0].text, "Assert failed!");

  log.Clear();
  // The same bad format goes unnoticed when the condition holds: a passing assert writes nothing.
  LOG::Assert(true, std::string("{0} {1}"), std::vector<engine::FormatArg>{1});
  LOG::Assert(true);
  EXPECT_TRUE(log.entries().empty());
  // With no format argument at all the wording is different from that for an empty format: there
  // is no remark about missing detail.
  LOG::Assert(false);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text.rfind("Assert failed! , stacktrace is :", 0), 0u);
}

TEST_F(LogTest, SeveritiesAndCallStacks) {
  engine::LogCapture log;
  LOG::Info("i", true);
  LOG::Warn("w", true);
  LOG::Error(std::runtime_error("boom"), true);
  ASSERT_EQ(log.entries().size(), 3u);
  // Info arrives at the engine's Message level, and an exception is logged by its what() text.
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Message);
  EXPECT_EQ(log.entries()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.entries()[2].level, engine::LogLevel::Error);
  EXPECT_EQ(log.entries()[2].text, "boom");
  for (auto& e : log.entries()) EXPECT_FALSE(e.callstack.empty());
}

// Until a debug flag is handed in, the game's lines are written, as the player's flag starts on.
TEST_F(LogTest, GameLogSpeaksOnlyWhileDebugIsOn) {
  engine::LogCapture log;
  Log::debugEnabled = nullptr;
  Log::Info("shown");
  // A function is handed in, not a value, so it is asked at each line and later changes of
  // debugFlag take effect at once. Errors obey it as well.
  Log::debugEnabled = [] { return debugFlag; };
  debugFlag = false;
  Log::Info("hidden");
  Log::Error("hidden too");
  debugFlag = true;
  Log::Error("shown error");
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "shown");
  EXPECT_EQ(log.entries()[1].text, "shown error");
  EXPECT_EQ(log.entries()[1].level, engine::LogLevel::Error);
}

}  // namespace
