#include <gtest/gtest.h>

#include <filesystem>

#include "host/SimulatedHost.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/CGameStateMgr.h"
#include "framework/GameStateBase.h"
#include "framework/StateMachine.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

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
      states[n] = std::make_shared<Recorder>(n);
      m.RegisterState(n, states[n]);
    }
    // Entering the real first state asks the host for the player's attributes and keeps what it
    // learns in the data folder: a scratch one.
    dataDir = testsupport::ScratchDir("tm-states-");
    std::filesystem::create_directories(dataDir);
    savedDataPath = engine::Application::persistentDataPath;
    engine::Application::persistentDataPath = dataDir.string();
    host::SimulatedHost::Get().Install(dataDir.string(), host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  }
  void TearDown() override {
    host::SimulatedHost::Get().Uninstall();
    engine::Application::persistentDataPath = savedDataPath;
    EngineTest::TearDown();
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
  std::string savedDataPath;
  StateMachine m;
  std::map<std::string, std::shared_ptr<Recorder>> states;
};

TEST_F(StateMachineTest, PushOverridesAndPopResumes) {
  m.Push("A");
  m.Push("B");
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.TopStateName(), "B");
  m.PopState();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.enter", "A.override", "B.enter", "B.leave", "A.resume"}));
  EXPECT_EQ(m.TopState(), states["A"]);
}

TEST_F(StateMachineTest, ChangeStateReplacesOnlyTheTop) {
  m.Push("A");
  m.Push("B");
  g_calls.clear();
  auto left = m.ChangeState("C");
  EXPECT_EQ(left, states["B"]);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.leave", "C.enter"}));
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.TopState(), states["C"]);
  m.PopState();
  EXPECT_EQ(m.TopState(), states["A"]);
  g_calls.clear();
  m.ChangeState("A");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.leave", "A.enter"}));
}

TEST_F(StateMachineTest, UnknownNamesAndFirstRegistrationWins) {
  engine::LogCapture log;
  m.Push("A");
  EXPECT_EQ(m.ChangeState("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("未注册State:Nope"));
  EXPECT_EQ(m.TopState(), states["A"]);
  m.Push("Nope");
  EXPECT_EQ(m.Count(), 1);

  auto other = std::make_shared<Recorder>("other");
  m.RegisterState("A", other);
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
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.leave", "A.leave"}));
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.PopState(), nullptr);
}

TEST_F(StateMachineTest, ManagerRegistersMarkedStatesAndTracksThePreviousTop) {
  CGameStateMgr::CreateInstance();
  CGameStateMgr* mgr = CGameStateMgr::Instance();
  EXPECT_EQ(mgr->currentStateName(), "unkown state");
  ASSERT_NE(mgr->machine()->GetState("CLaunchState"), nullptr);
  ASSERT_NE(mgr->machine()->GetState("CLoadingState"), nullptr);
  EXPECT_EQ(mgr->machine()->GetState("CLoadingState")->name(), "CLoadingState");

  mgr->GotoState("CLoadingState");
  EXPECT_EQ(mgr->preState(), nullptr);
  EXPECT_EQ(mgr->currentStateName(), "CLoadingState");
  auto loading = mgr->GetCurrentState();

  engine::LogCapture log;
  mgr->GotoState("Missing");
  EXPECT_TRUE(log.Contains("未注册State:Missing"));
  EXPECT_EQ(mgr->preState(), loading) << "the previous top is kept even when the change fails";
  EXPECT_EQ(mgr->currentStateName(), "CLoadingState");
  CGameStateMgr::DestroyInstance();
}

}  // namespace
