/*
 * Pushes and pops states on a UI frame and compares the hooks they run with the expected sequence,
 * then checks the lookup of widgets by path. The states write to one global log, which each test
 * clears before the part it wants to see. Registration happens while the frame is being created,
 * so the ids 1 and 2 are ready when a test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/media/Animator.h"
#include "legacy/UIFrame.h"
#include "support/EngineFixture.h"

namespace {

// Global because the frame creates its states itself in OnInitState, where a test has no way to
// pass in a log of its own.
std::vector<std::string> g_log;

struct Named : UIState {
  explicit Named(std::string n) : name(std::move(n)) {}
  void OnRegister() override { g_log.push_back(name + " register"); }
  void OnRemove() override { g_log.push_back(name + " remove"); }
  void OnEnter() override { g_log.push_back(name + " enter"); }
  void OnExit() override { g_log.push_back(name + " exit"); }
  void OnPause() override { g_log.push_back(name + " pause"); }
  void OnResume() override { g_log.push_back(name + " resume"); }
  std::string name;
};

struct TwoStateFrame : UIFrame {
  void OnInitState() override {
    RegisterState(1, std::make_shared<Named>("A"));
    RegisterState(2, std::make_shared<Named>("B"));
    // The second state for id 2 is refused: later pushes of 2 log "B", not "B2".
    RegisterState(2, std::make_shared<Named>("B2"));  // an id takes one state
  }
};

class UIFrameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    frame = engine::GameObject::Create("Frame", true)->AddComponent<TwoStateFrame>();
    // Creating the frame logs the registrations. They are dropped here so that tests see only what
    // they cause.
    g_log.clear();
  }
  TwoStateFrame* frame = nullptr;
};

TEST_F(UIFrameTest, PushesAndPopsRunTheStatesHooksInOrder) {
  struct Case {
    std::vector<int> ops;  // id to push, 0 to pop
    std::vector<std::string> log;
    int count;
  };
  // Pushing the state already on top pauses and resumes it without a second enter, yet the stack
  // grows to 2. Popping one of the two then runs exit and resume on the same object. An unknown id
  // such as 9 does not even pause the top, and a pop on an empty stack does nothing.
  const Case cases[] = {
      {{1, 2}, {"A enter", "A pause", "B enter"}, 2},
      {{1, 2, 0}, {"A enter", "A pause", "B enter", "B exit", "A resume"}, 1},
      {{1, 1}, {"A enter", "A pause", "A resume"}, 2},
      {{1, 1, 0}, {"A enter", "A pause", "A resume", "A exit", "A resume"}, 1},
      {{1, 9}, {"A enter"}, 1},
      {{0}, {}, 0},
  };
  for (const auto& c : cases) {
    while (frame->GetStateCount() > 0) frame->PopState();
    // The frame is shared by all cases. The stack was emptied just before, and the hooks from that
    // are dropped here.
    g_log.clear();
    for (int op : c.ops) {
      if (op == 0)
        frame->PopState();
      else
        frame->PushState(static_cast<uint32_t>(op));
    }
    EXPECT_EQ(g_log, c.log) << ::testing::PrintToString(c.ops);
    EXPECT_EQ(frame->GetStateCount(), c.count) << ::testing::PrintToString(c.ops);
  }
}

TEST_F(UIFrameTest, AnUnregisteredIdIsLoggedAndChangesNothing) {
  frame->PushState(1);
  engine::Logger::Get().ClearRecent();
  EXPECT_EQ(frame->PushState(7), nullptr);
  EXPECT_EQ(frame->GetStateCount(), 1);
  // The failed push left the stack alone, so A is still on top.
  EXPECT_EQ(static_cast<Named*>(frame->GetTopState())->name, "A");
  bool logged = false;
  for (const auto& e : engine::Logger::Get().Recent()) logged |= e.text == "未注册UIState:stateID = 7";
  EXPECT_TRUE(logged);
}

TEST_F(UIFrameTest, DestroyingTheFrameUnwindsTheStackThenRemovesEveryState) {
  frame->PushState(1);
  frame->PushState(2);
  g_log.clear();
  engine::Object::Destroy(frame->gameObject());
  // Destroy takes effect during the frame, so the hooks have not all run until it is over.
  Frames(1);
  // Each pop resumes the state below, so A resumes briefly before its own exit. The removals
  // follow once the stack is empty, in the order of the ids.
  EXPECT_EQ(g_log, (std::vector<std::string>{"B exit", "A resume", "A exit", "A remove", "B remove"}));
}

TEST_F(UIFrameTest, WidgetsAreFoundByPathAndMissesAreLoggedEachTime) {
  auto* child = engine::GameObject::Create("Panel", true);
  child->transform()->SetParent(frame->transform(), false);
  auto* button = engine::GameObject::Create("Ok", true);
  button->transform()->SetParent(child->transform(), false);
  EXPECT_EQ(frame->Get("Panel/Ok"), button);
  auto* animator = button->AddComponent<engine::Animator>();
  EXPECT_EQ(frame->Get<engine::Animator>("Panel/Ok"), animator);
  // The object exists but has no Animator, so the typed lookup gives null.
  EXPECT_EQ(frame->Get<engine::Animator>("Panel"), nullptr);
  engine::Logger::Get().ClearRecent();
  EXPECT_EQ(frame->Get("Panel/Missing"), nullptr);
  EXPECT_EQ((*frame)("Panel/Missing"), nullptr);
  // Passing true keeps the miss out of the log. Three lookups fail, but only two lines are counted
  // below.
  EXPECT_EQ(frame->Get("Panel/Missing", true), nullptr);
  int misses = 0;
  for (const auto& e : engine::Logger::Get().Recent()) misses += e.text == "找不到UI控件:Panel/Missing";
  EXPECT_EQ(misses, 2);

  UIConfigLegacy prefixed(frame->transform(), std::string("Panel"));
  EXPECT_EQ(prefixed.Get("ui/Panel/Ok"), button);  // the part of the name from the prefix on
}

}  // namespace
