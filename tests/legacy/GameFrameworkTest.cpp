/*
 * Starts the whole framework from one component and checks the order in which managers are created
 * and destroyed, how scene fields reach the game data, and what happens on failures, pause, focus
 * loss and a second copy. Much of the evidence is log text, from which LinesWith cuts the part
 * after a known prefix. The simulated host has to be installed before the framework starts,
 * because the first state calls it. Every test calls Quit, which runs the framework's own teardown
 * before the fixture cleans up the rest.
 */
#include <gtest/gtest.h>

#include "assetsystem/AbAtlasMgr.h"
#include "assetsystem/CTextManager.h"
#include "assetsystem/VantaSceneMgr.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/CGameObjectPool.h"
#include "framework/CGameStateMgr.h"
#include "framework/CTimerManager.h"
#include "framework/EventRouter.h"
#include "framework/GameDataMgr.h"
#include "framework/GameFrameworkImpl.h"
#include "host/SimulatedHost.h"
#include "legacy/PurchaseRecordManager.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

// Keeps the log order, so the result can be compared with an expected sequence. A line that
// consists of the prefix alone still counts and gives an empty string.
std::vector<std::string> LinesWith(const engine::LogCapture& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : log.entries())
    if (e.text.rfind(prefix, 0) == 0) out.push_back(e.text.substr(prefix.size()));
  return out;
}

class GameFrameworkTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Preferences::UseFolder("");
    // Starting from -1 proves that the 60 found later was set by the framework and not left over
    // from an earlier test.
    engine::Application::targetFrameRate = -1;
    // The first state asks the host for the player's attributes.
    host::SimulatedHost::Get().Install("", host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    // This manager survives the framework's teardown on Quit, so the fixture destroys it to give
    // the next test a new one.
    PurchaseRecordManager::DestroyInstance();
    engine::Preferences::UseFolder("");
    GameSettings::ResetForTests();
    host::SimulatedHost::Get().Uninstall();
    EngineTest::TearDown();
  }
  // Returns after the first frame, when the managers exist. A test that has to set fields before
  // that frame builds the component itself.
  GameFrameworkImpl* Start() {
    auto* impl = engine::GameObject::Create("GameFramework")->AddComponent<GameFrameworkImpl>();
    Frames(1);
    return impl;
  }
};

TEST_F(GameFrameworkTest, StartsInOrderAndTearsDownInOrder) {
  // The capture has to exist before Start, or the creation lines would be missed.
  engine::LogCapture log;
  GameFrameworkImpl* impl = Start();
  EXPECT_EQ(GameFrameworkImpl::Instance(), impl);
  EXPECT_TRUE(impl->gameObject()->persistent());
  EXPECT_TRUE(impl->isSystemPrepared());
  EXPECT_EQ(LinesWith(log, "CreateInstance:"),
            (std::vector<std::string>{"CTextManager", "EventRouter", "CTimerManager", "AbAtlasMgr", "CUIManager",
                                      "CGameStateMgr", "CGameObjectPool", "VantaSceneMgr", "GameDataMgr",
                                      "PurchaseRecordManager"}));
  EXPECT_EQ(LinesWith(log, "first state:"), std::vector<std::string>{"CLoadingState"});
  EXPECT_EQ(LinesWith(log, "setTargetFrameRate:"), std::vector<std::string>{"60"});
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_TRUE(engine::Application::runInBackground);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeoutNeverSleep);
  EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft);
  EXPECT_TRUE(engine::Screen::autorotateToPortraitUpsideDown);

  StateMachine* m = CGameStateMgr::Instance()->machine();
  // Count is not the number of known states: it is 1 here, although both CLoadingState and
  // CLaunchState can be found.
  EXPECT_EQ(m->Count(), 1);
  EXPECT_EQ(CGameStateMgr::Instance()->currentStateName(), "CLoadingState");
  EXPECT_NE(m->GetState("CLaunchState"), nullptr);
  GameDataMgr* data = GameDataMgr::Instance();
  // These are the component's defaults, as no field was changed before the first frame.
  EXPECT_EQ(data->ServiceType, 1);
  EXPECT_EQ(data->ResourceType, 1);
  EXPECT_TRUE(data->isdebug);
  EXPECT_FALSE(data->DoLoginGames);
  EXPECT_NE(data->table(), nullptr);
  EXPECT_NE(data->userData(), nullptr);

  // Drops the startup lines, so the lists below hold only what the shutdown logs.
  log.Clear();
  engine::Engine::Get().Quit();
  EXPECT_EQ(LinesWith(log, "OnApplicationQuit:").size(), 1u);
  ASSERT_TRUE(log.Contains("InitGameSystem TearDown"));
  // The teardown is not the creation order reversed. CGameStateMgr goes before CUIManager, and
  // CTextManager, created first, goes last. PurchaseRecordManager is absent because it stays
  // alive.
  EXPECT_EQ(LinesWith(log, "DestroyInstance:"),
            (std::vector<std::string>{"EventRouter", "CTimerManager", "AbAtlasMgr", "CGameStateMgr", "CUIManager",
                                      "CGameObjectPool", "VantaSceneMgr", "GameDataMgr", "CTextManager"}));
  EXPECT_FALSE(CTextManager::HasInstance());
  EXPECT_FALSE(GameDataMgr::HasInstance());
  EXPECT_TRUE(PurchaseRecordManager::HasInstance());
  EXPECT_FALSE(GameFramework::HasInstance());
}

TEST_F(GameFrameworkTest, FieldsSetInTheSceneReachGameData) {
  auto* impl = engine::GameObject::Create("GameFramework")->AddComponent<GameFrameworkImpl>();
  // The fields are set between adding the component and its first frame, as a scene would do it.
  // Game data takes them over during that frame.
  impl->DefSerType = 3;
  impl->DefResType = 0;
  impl->isDubug = false;
  Frames(1);
  EXPECT_EQ(GameDataMgr::Instance()->ServiceType, 3);
  EXPECT_EQ(GameDataMgr::Instance()->ResourceType, 0);
  EXPECT_FALSE(GameDataMgr::Instance()->isdebug);
  engine::Engine::Get().Quit();
}

TEST_F(GameFrameworkTest, FrameGuardDropsUpdateFailuresAndLogsLateOnes) {
  Start();
  int fired = 0;
  // An interval of 0 with -1 repeats fires once per frame for as long as the timer lives, so the
  // counter shows how many frames reached the timers.
  CTimerManager::Instance()->AddTimer(0, -1, [&](int) { ++fired; });
  Frames(1);
  EXPECT_EQ(fired, 1);

  // Without the form manager its tick throws: the timers after it are not ticked that frame; the
  // per-frame and the after-frame failures are each logged.
  CUIManager::DestroyInstance();
  engine::LogCapture log;
  Frames(1);
  // Still 1: the exception cut this frame short before the timers had their turn.
  EXPECT_EQ(fired, 1);
  size_t errors = 0;
  for (auto& e : log.entries())
    if (e.level == engine::LogLevel::Error && e.text.find("CUIManager is not created") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2u) << "one line from the frame, one from the after-frame step";
  CUIManager::CreateInstance();
  Frames(1);
  // The timer survived the failed frame and goes on, but the missed tick is not made up for: the
  // count is 2, not 3.
  EXPECT_EQ(fired, 2);
  engine::Engine::Get().Quit();
}

TEST_F(GameFrameworkTest, PauseAndFocusLinesShowCountersBeforeTheChange) {
  GameFrameworkImpl* impl = Start();
  engine::LogCapture log;
  engine::Engine::Get().SendPause(true);
  EXPECT_EQ(impl->appPauseCount(), 1);
  engine::Engine::Get().SendPause(false);
  EXPECT_EQ(impl->appPauseCount(), 0);
  engine::Engine::Get().SendFocus(false);
  // The focus counter starts at 0 and losing focus takes one off, so it can go negative.
  EXPECT_EQ(impl->appFocusCount(), -1);
  std::vector<std::string> lines;
  for (auto& e : log.entries()) lines.push_back(e.text);
  // Each line is logged before its counter moves. The first pause shows PauseCount=0 and leaves 1,
  // which the second line shows before the count drops back to 0.
  EXPECT_EQ(lines, (std::vector<std::string>{"OnApplicationPause:True,FocusCount=0,PauseCount=0",
                                             "OnApplicationPause:False,FocusCount=0,PauseCount=1",
                                             "OnApplicationFocus:False,FocusCount=0,PauseCount=0"}));
  engine::Engine::Get().Quit();
}

TEST_F(GameFrameworkTest, SecondStartComponentStaysIdle) {
  GameFrameworkImpl* first = Start();
  auto* second = engine::GameObject::Create("Copy")->AddComponent<GameFrameworkImpl>();
  // The capture starts after the second component is added, so it covers the two frames in which
  // that copy might have created managers again.
  engine::LogCapture log;
  Frames(2);
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(GameFrameworkImpl::Instance(), first);
  EXPECT_TRUE(LinesWith(log, "CreateInstance:").empty());
  engine::Engine::Get().Quit();
}

}  // namespace
