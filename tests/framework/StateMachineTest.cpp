/*
 * Checks a stack of named states and the manager built on it. States are registered by name first;
 * Push, ChangeState and PopState then move them on and off the stack and call their enter, leave,
 * override and resume hooks. Recorder states write those calls to one shared list, so the tests
 * compare the order across states. The last test goes through CGameStateMgr, which fills its own
 * machine with the marked states.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "framework/CGameStateMgr.h"
#include "framework/GameStateBase.h"
#include "framework/StateMachine.h"
#include "support/EngineFixture.h"

// A state marked like the game's states, which the manager registers when it is made.
struct MarkedTestState : GameStateBase {};
// Stands at file scope and needs no call from a test: the manager knows the state by its class
// name once it is created.
TM_GAME_STATE(MarkedTestState)

namespace {

// Global so that all recorders write to one list in the order of the calls; SetUp empties it, as
// it outlives each fixture.
std::vector<std::string> g_calls;

struct Recorder : GameStateBase {
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnStateEnter() override { g_calls.push_back(tag_ + ".enter"); }
  void OnStateLeave() override { g_calls.push_back(tag_ + ".leave"); }
  void OnStateOverride() override { g_calls.push_back(tag_ + ".override"); }
  void OnStateResume() override { g_calls.push_back(tag_ + ".resume"); }
  std::string tag_;
};

class StateMachineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
    for (auto* n : {"A", "B", "C"}) {
      // The fixture keeps its own pointer to each state, so tests can compare identity even after
      // a state is unregistered.
      states[n] = std::make_shared<Recorder>(n);
      m.RegisterState(n, states[n]);
    }
  }
  StateMachine m;
  std::map<std::string, std::shared_ptr<Recorder>> states;
};

TEST_F(StateMachineTest, PushOverridesAndPopResumes) {
  m.Push("A");
  m.Push("B");
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.TopStateName(), "B");
  m.PopState();
  // The lower state hears of the change first: A is overridden before B enters, and B has left
  // before A resumes.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.enter", "A.override", "B.enter", "B.leave", "A.resume"}));
  EXPECT_EQ(m.TopState(), states["A"]);
}

TEST_F(StateMachineTest, ChangeStateReplacesOnlyTheTop) {
  m.Push("A");
  m.Push("B");
  g_calls.clear();
  auto left = m.ChangeState("C");
  EXPECT_EQ(left, states["B"]);
  // A, lying underneath, gets neither a resume nor an override, since it is not uncovered at any
  // point as far as it can tell.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.leave", "C.enter"}));
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.TopState(), states["C"]);
  m.PopState();
  EXPECT_EQ(m.TopState(), states["A"]);
  g_calls.clear();
  m.ChangeState("A");
  // Changing to the state already on top is not skipped: it leaves and enters again.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.leave", "A.enter"}));
}

TEST_F(StateMachineTest, UnknownNamesAndFirstRegistrationWins) {
  engine::LogCapture log;
  m.Push("A");
  EXPECT_EQ(m.ChangeState("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("未注册State:Nope"));
  // The name is looked up before the top is touched, so a failed change neither leaves A nor
  // shortens the stack.
  EXPECT_EQ(m.TopState(), states["A"]);
  m.Push("Nope");
  EXPECT_EQ(m.Count(), 1);

  auto other = std::make_shared<Recorder>("other");
  m.RegisterState("A", other);
  // A second registration under a taken name is dropped, and the refused state has no name to be
  // found by.
  EXPECT_EQ(m.GetState("A"), states["A"]);
  EXPECT_EQ(m.GetStateName(other), std::nullopt);
  EXPECT_EQ(m.UnregisterState("A"), states["A"]);
  EXPECT_EQ(m.GetState("A"), nullptr);
  EXPECT_EQ(m.Count(), 1) << "unregistering leaves the stack alone";
}

TEST_F(StateMachineTest, ClearLeavesTopDownWithoutResuming) {
  m.Push("A");
  m.Push("B");
  g_calls.clear();
  m.Clear();
  // A is not resumed when B leaves, because it is about to leave itself.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.leave", "A.leave"}));
  EXPECT_EQ(m.Count(), 0);
  // Popping an empty stack is allowed and returns null.
  EXPECT_EQ(m.PopState(), nullptr);
}

TEST_F(StateMachineTest, ManagerRegistersMarkedStatesAndTracksThePreviousTop) {
  CGameStateMgr::CreateInstance();
  CGameStateMgr* mgr = CGameStateMgr::Instance();
  // The text returned while the stack is empty; its spelling is part of what is checked.
  EXPECT_EQ(mgr->currentStateName(), "unkown state");
  ASSERT_NE(mgr->machine()->GetState("CLaunchState"), nullptr);
  ASSERT_NE(mgr->machine()->GetState("MarkedTestState"), nullptr);
  EXPECT_EQ(mgr->machine()->GetState("MarkedTestState")->name(), "MarkedTestState");

  mgr->GotoState("MarkedTestState");
  // The first change starts from an empty stack, so there is no earlier state to remember.
  EXPECT_EQ(mgr->preState(), nullptr);
  EXPECT_EQ(mgr->currentStateName(), "MarkedTestState");
  auto marked = mgr->GetCurrentState();

  engine::LogCapture log;
  mgr->GotoState("Missing");
  EXPECT_TRUE(log.Contains("未注册State:Missing"));
  EXPECT_EQ(mgr->preState(), marked) << "the previous top is kept even when the change fails";
  EXPECT_EQ(mgr->currentStateName(), "MarkedTestState");
  // The manager is a static singleton and must go before another test can create a fresh one.
  CGameStateMgr::DestroyInstance();
}

}  // namespace
