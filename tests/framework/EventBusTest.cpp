/*
 * Checks two ways to deliver events by name: a static bus whose listeners take a Notification, and
 * a router whose handlers have typed argument lists. The bus calls the newest listener first,
 * while the router calls handlers in the order they were added and ties a name to the argument
 * types of its first handler. The router is created and destroyed around each test, but the bus
 * lives on, which is why its tests need names of their own.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>

#include "engine/Debug.h"
#include "framework/EventDispatcher.h"
#include "framework/EventRouter.h"
#include "support/EngineFixture.h"

namespace {

// Writes its name into a shared list when called, so the list shows who was reached and in what
// order. Each call of listener() builds a new Listener, and the bus treats those bound to the same
// object and method as equal, so one can be removed without having been kept. The Ear must stay
// alive as long as a dispatch can reach it.
struct Ear {
  std::string name;
  std::vector<std::string>* out;
  void Hear(Notification&) { out->push_back(name); }
  EventDispatcher::Listener listener() { return EventDispatcher::Listener::Bind(this, &Ear::Hear); }
};

class EventBusTest : public testsupport::EngineTest {
 protected:
  // Every test uses its own event name, since the game bus lives for the whole process.
  std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  std::vector<std::string> heard;
};

TEST_F(EventBusTest, NewestListenerFirstAndDuplicatesIgnored) {
  Ear a{"A", &heard}, b{"B", &heard}, c{"C", &heard};
  for (Ear* e : {&a, &b, &c}) EventDispatcher::AddMessageListener(Name(), e->listener());
  // The repeated listener is dropped and does not move to the front: A is still called last.
  EventDispatcher::AddMessageListener(Name(), a.listener());
  EXPECT_EQ(EventDispatcher::ListenerCount(Name()), 3u);
  EventDispatcher::Dispatch(Name(), 5, "t");
  EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
  EventDispatcher::RemoveMessageListener(Name(), b.listener());
  // Removing under a name the bus has never seen must do nothing.
  EventDispatcher::RemoveMessageListener("never-used-name", b.listener());
  heard.clear();
  EventDispatcher::Dispatch(Name(), Notification(5, "t"));
  EXPECT_EQ(heard, (std::vector<std::string>{"C", "A"}));
}

TEST_F(EventBusTest, PayloadReachesListeners) {
  std::string type;
  int data = 0;
  auto l = EventDispatcher::Listener([&](Notification& n) {
    type = n.Type;
    // any_cast needs the exact type, so this also shows that the 42 arrives as an int.
    data = std::any_cast<int>(n.Data);
  });
  EventDispatcher::AddMessageListener(Name(), l);
  EventDispatcher::Dispatch(Name(), 42, "gold");
  EXPECT_EQ(type, "gold");
  EXPECT_EQ(data, 42);
  // The listener writes to locals of this test, so it must be gone from the bus before they are.
  EventDispatcher::RemoveMessageListener(Name(), l);
}

TEST_F(EventBusTest, RemovalsAndAddsDuringADispatch) {
  const std::string name = Name();
  Ear a{"A", &heard}, b{"B", &heard};
  EventDispatcher::Listener late([&](Notification&) { heard.push_back("late"); });
  // Declared before it is assigned, because the lambda refers to it in order to remove itself.
  EventDispatcher::Listener self;
  // Runs first: removes itself and the listener just below it, and adds a new one.
  self = EventDispatcher::Listener([&](Notification&) {
    heard.push_back("self");
    EventDispatcher::RemoveMessageListener(name, self);
    EventDispatcher::RemoveMessageListener(name, b.listener());
    EventDispatcher::AddMessageListener(name, late);
  });
  // Added as A, B, self, so the calls would run self, B, A. B is removed before its turn, and A
  // must still be reached although the list has shrunk.
  EventDispatcher::AddMessageListener(name, a.listener());
  EventDispatcher::AddMessageListener(name, b.listener());
  EventDispatcher::AddMessageListener(name, self);
  EventDispatcher::Dispatch(name, {}, "");
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "A"})) << "a removed listener is skipped, an added one waits";
  heard.clear();
  EventDispatcher::Dispatch(name, {}, "");
  // The late listener is now the newest and so comes first.
  EXPECT_EQ(heard, (std::vector<std::string>{"late", "A"}));
}

TEST_F(EventBusTest, ThrowingListenerStopsTheDispatch) {
  Ear a{"A", &heard};
  EventDispatcher::AddMessageListener(Name(), a.listener());
  // Added last and therefore called first, so A below it is never reached and the exception passes
  // out to the caller of Dispatch.
  EventDispatcher::AddMessageListener(Name(), EventDispatcher::Listener([](Notification&) { throw std::runtime_error("x"); }));
  EXPECT_THROW(EventDispatcher::Dispatch(Name(), {}, ""), std::runtime_error);
  EXPECT_TRUE(heard.empty());
}

class EventRouterTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventRouter::CreateInstance();
    // The pointer is fetched only after the instance has been created, and it is of no use once
    // TearDown destroys the instance.
    r = EventRouter::Instance();
  }
  void TearDown() override {
    EventRouter::DestroyInstance();
    EngineTest::TearDown();
  }
  EventRouter* r = nullptr;
};

TEST_F(EventRouterTest, CombinedHandlersRunInOrderAndRemovalDropsTheName) {
  std::vector<std::string> got;
  // Handlers are kept in variables because removal needs an equal handler, and a lambda written
  // out a second time would be a different one.
  EventRouter::Handler<std::string> h1([&](std::string s) { got.push_back("1:" + s); });
  EventRouter::Handler<std::string> h2([&](std::string s) { got.push_back("2:" + s); });
  r->AddEventHandler<std::string>("UI_FORM_CLOSED", h1);
  r->AddEventHandler<std::string>("UI_FORM_CLOSED", h2);
  r->BroadCastEvent<std::string>("UI_FORM_CLOSED", "UIForm/X");
  EXPECT_EQ(got, (std::vector<std::string>{"1:UIForm/X", "2:UIForm/X"}));
  r->RemoveEventHandler<std::string>("UI_FORM_CLOSED", h1);
  r->RemoveEventHandler<std::string>("UI_FORM_CLOSED", h2);
  // When its last handler goes, the name goes too, and the broadcast that follows finds nothing to
  // call.
  EXPECT_FALSE(r->HasEvent("UI_FORM_CLOSED"));
  r->BroadCastEvent<std::string>("UI_FORM_CLOSED", "again");
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(EventRouterTest, ShapeMismatchIsLoggedAndChangesNothing) {
  int sum = 0;
  // This first handler fixes the shape of "E" as two ints. The calls with other types below are
  // refused.
  r->AddEventHandler<int, int>("E", [&](int a, int b) { sum += a + b; });
  engine::LogCapture log;
  r->AddEventHandler<std::string>("E", [](std::string) {});
  ASSERT_EQ(log.entries().size(), 1u);
  // rfind from position 0 tests only the start of the text, which names the shape already stored.
  EXPECT_EQ(log.entries()[0].text.rfind("消息类型错误:base:Callback<int,int>,targetCallback", 0), 0u)
      << log.entries()[0].text;
  r->BroadCastEvent<std::string>("E", "x");
  r->RemoveEventHandler<>("E", [] {});
  // The add, the broadcast and the removal of the wrong shape log one error each, which makes 3.
  EXPECT_EQ(log.entries().size(), 3u);
  r->BroadCastEvent<int, int>("E", 2, 3);
  EXPECT_EQ(sum, 5);
  r->BroadCastEvent<>("unknown");
  // A name without handlers is no error, so the count stays at 3.
  EXPECT_EQ(log.entries().size(), 3u);
}

TEST_F(EventRouterTest, ZeroAndFourArgumentsAndLastOccurrenceRemoval) {
  int calls = 0;
  EventRouter::Handler<> h([&] { ++calls; });
  r->AddEventHandler<>("Z", h);
  r->AddEventHandler<>("Z", h);
  // Unlike the bus, the router keeps the same handler twice. Removal takes off one of them, so a
  // single call remains.
  r->RemoveEventHandler<>("Z", h);
  r->BroadCastEvent<>("Z");
  EXPECT_EQ(calls, 1);
  std::string seen;
  r->AddEventHandler<int, std::string, float, bool>("F", [&](int a, std::string b, float c, bool d) {
    seen = std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "T" : "F");
  });
  // The types are spelled out because they must match the handler's: left to deduction, "b" would
  // be a character pointer and not a string.
  r->BroadCastEvent<int, std::string, float, bool>("F", 1, "b", 3.f, true);
  EXPECT_EQ(seen, "1b3T");
}

// The untyped broadcast has no body: it raises whether the name holds a matching one-argument
// handler, another shape or nothing, and neither calls a handler nor logs a type error.
TEST_F(EventRouterTest, UntypedBroadcastRaisesAndDeliversNothing) {
  int calls = 0;
  r->AddEventHandler<std::any>("ON_BATTLE_END", [&](std::any) { ++calls; });
  r->AddEventHandler<int>("other", [&](int) { ++calls; });
  engine::LogCapture log;
  for (const char* name : {"ON_BATTLE_END", "other", "nothing"}) {
    // Both forms of the name are tried, a character pointer with a value and a string with an
    // empty one.
    EXPECT_THROW(r->BroadCastEvent(name, std::any(7)), NotImplementedError) << name;
    EXPECT_THROW(r->BroadCastEvent(std::string(name), std::any()), NotImplementedError) << name;
  }
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.entries().empty());
  // The typed road under the same name still works.
  r->BroadCastEvent<std::any>("ON_BATTLE_END", std::any(1));
  EXPECT_EQ(calls, 1);
}

}  // namespace
