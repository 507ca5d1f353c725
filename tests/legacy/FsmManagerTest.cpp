/*
 * Drives the state machine with states that write their hook calls to a log, then tests a
 * component that ties such a machine to an animator. The first tests need no engine and check
 * index arithmetic and call order. The last one runs frames to follow a key press and the timed
 * return to idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/media/Animator.h"
#include "legacy/FsmManager.h"
#include "legacy/OrcCtrl.h"
#include "support/EngineFixture.h"

namespace {

// The log is held by reference, so it has to outlive the manager that owns the states. The tests
// declare it first for that reason.
struct Recorder : FsmBase {
  Recorder(std::vector<std::string>& log, int id) : log(log), id(id) {}
  void OnEnter() override { log.push_back("enter" + std::to_string(id)); }
  void OnLeave() override { log.push_back("leave" + std::to_string(id)); }
  void Update() override { log.push_back("update" + std::to_string(id)); }
  std::vector<std::string>& log;
  int id;
};

// Each recorder's id equals its slot, so "enter2" in the log names the slot that was entered.
FsmManager FiveStates(std::vector<std::string>& log) {
  FsmManager m(5);
  for (int i = 0; i < 5; ++i) m.AddState(std::make_unique<Recorder>(log, i));
  return m;
}

TEST(FsmManager, StateNumbersWrapAroundTheSlots) {
  struct Case {
    std::vector<int> changes;
    int current;
    std::vector<std::string> log;
  };
  // The slot is the number modulo 5: 7 and 127 both give 2, and -128 gives -3, which is no slot.
  // Changing to the current state leaves it and enters it again.
  const Case cases[] = {
      {{}, -1, {}},
      {{7}, 2, {"enter2"}},
      {{2, 2}, 2, {"enter2", "leave2", "enter2"}},
      {{1, -6}, 1, {"enter1"}},  // -6 % 5 == -1: no state, nothing changes
      {{-5}, 0, {"enter0"}},     // -5 % 5 == 0
      {{127}, 2, {"enter2"}},
      {{-128}, -1, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    FsmManager m = FiveStates(log);
    for (int n : c.changes) m.ChangeState(static_cast<int8_t>(n));
    EXPECT_EQ(m.curIndex(), c.current) << ::testing::PrintToString(c.changes);
    EXPECT_EQ(log, c.log) << ::testing::PrintToString(c.changes);
  }
}

TEST(FsmManager, AFullManagerIgnoresMoreStatesAndUpdatesOnlyTheCurrentOne) {
  std::vector<std::string> log;
  FsmManager m = FiveStates(log);
  // stateIndex is the index of the last filled slot, so five states give 4.
  EXPECT_EQ(m.stateIndex(), 4);
  m.AddState(std::make_unique<Recorder>(log, 99));
  EXPECT_EQ(m.stateIndex(), 4);
  m.Update();
  EXPECT_TRUE(log.empty());
  m.ChangeState(3);
  m.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"enter3", "update3"}));
}

class OrcCtrlTest : public testsupport::EngineTest {};

TEST_F(OrcCtrlTest, KeyARunsAndTheAttackFallsBackToIdleAfterASecond) {
  auto* go = engine::GameObject::Create("Orc");
  auto* animator = go->AddComponent<engine::Animator>();
  auto* orc = go->AddComponent<OrcCtrl>();
  Frames(1);
  EXPECT_EQ(orc->fsmManager->curIndex(), -1);
  engine::Input::PressKey('a');
  Frames(1);
  EXPECT_EQ(orc->fsmManager->curIndex(), 2);
  // The animator's number is not the slot number: slot 2 sets 4, slot 4 sets 5 and slot 0 sets 1.
  EXPECT_EQ(animator->GetInteger("StateIndex"), 4);
  Frames(1);  // the key counts for one frame only
  EXPECT_EQ(orc->fsmManager->curIndex(), 2);

  orc->ChangeState(4);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  // Sixty frames make one second. The return to idle needs strictly more than that, so it happens
  // on frame 61.
  Frames(60);  // exactly one second is not yet more than one
  EXPECT_EQ(orc->fsmManager->curIndex(), 4);
  Frames(1);
  EXPECT_EQ(orc->fsmManager->curIndex(), 0);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 1);
}

}  // namespace
