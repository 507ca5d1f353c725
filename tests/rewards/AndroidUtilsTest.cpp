// The general road to the host's own classes: static calls by name (skipped inside the editor,
// raising on a failure), the utility wrappers and the callbacks the host reports back through,
// which may come on a host thread and are carried to the main thread's timers.
#include "rewards/AndroidUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "framework/CEventID.h"
#include "framework/CTimerManager.h"
#include "framework/EventRouter.h"
#include "framework/GameFramework.h"
#include "framework/GameSettings.h"
#include "framework/GameUtility.h"
#include "game/GameFixture.h"
#include "host/HostBridge.h"
#include "host/HostNames.h"
#include "rewards/AndroidHelper.h"
#include "rewards/JAction.h"
#include "rewards/JFunc.h"
#include "rewards/PackageManager.h"

namespace {

using host::CallStatus;

// Gives the framework an empty preparation step, so that a test can have a live GameFramework
// instance without starting the game's systems.
class StubFramework : public GameFramework {
 public:
  void PrepareGameSystem() override {}
};

// Drives the timer manager from the engine's frame loop, because host reports wait there until its
// next tick. A test calls Frames to let them through.
class AndroidUtilsTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AndroidUtils::bInit = false;  // each test's host is freshly installed and knows no callbacks
    CTimerManager::CreateInstance();
    // The instance is looked up anew on each frame, so the hook does nothing when no timer manager
    // exists.
    hook_ = engine::Engine::Get().AddHook(engine::FramePhase::Update, [] {
      if (auto* t = CTimerManager::Instance()) t->Update();
    });
  }
  void TearDown() override {
    // The hook goes first, so no frame can tick a manager that is being destroyed. The editor flag
    // and bInit are static and would otherwise leak into the next test.
    engine::Engine::Get().RemoveHook(hook_);
    CTimerManager::DestroyInstance();
    GameUtility::set_isEditorMode(false);
    AndroidUtils::bInit = false;
    engine::Engine::Get().Reset();
    GameSettings::ResetForTests();
    GameTest::TearDown();
  }
  host::SimulatedHost& Host() { return host::SimulatedHost::Get(); }
  int hook_ = 0;
};

TEST_F(AndroidUtilsTest, InsideTheEditorNothingReachesTheHost) {
  GameUtility::set_isEditorMode(true);
  // The class does not exist, so the call could not succeed on a device; that it does not throw
  // shows it was skipped before any lookup.
  EXPECT_NO_THROW(AndroidHelper::CallStaticMethod("no.such.Class", "Nothing"));
  // A skipped call with a result answers the default of its type: 0 for a number, empty text for a
  // string, and nullopt for the asset's bytes.
  EXPECT_EQ(AndroidHelper::CallStaticMethod<int32_t>(host::names::kAndroidUtils, "CheckSelfPermission", {"x"}), 0);
  EXPECT_EQ(AndroidHelper::CallStaticMethod<std::string>("no.such.Class", "Text"), "");
  EXPECT_EQ(AndroidHelper::ReadAssetFileBytes("Data/1"), std::nullopt);
  AndroidUtils::CloseSplash();
  // An empty optional means that no callback was there to answer, which differs from false, the
  // answer for a key that is not taken.
  EXPECT_EQ(Host().SendKeyDown(4), std::nullopt) << "not even the callbacks were registered";
}

TEST_F(AndroidUtilsTest, OnTheDeviceAFailingCallRaisesToTheCaller) {
  struct Case {
    const char* cls;
    const char* method;
    host::Args args;
  };
  // The first entry fails at the class and the second at the method of a class that does exist.
  // Both failures must surface as the same exception type.
  const Case cases[] = {
      {"no.such.Class", "Reboot", {}},
      {host::names::kAndroidUtils, "NoSuchMethod", {}},
      {host::names::kAndroidUtils, "Reboot2", {"not a number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_THROW(AndroidHelper::CallStaticMethod(c.cls, c.method, c.args), hostcall::HostCallError);
  }
  EXPECT_THROW(AndroidHelper::CallStaticMethod<std::string>(host::names::kAndroidUtils, "Reboot"), hostcall::HostCallError)
      << "a method giving nothing cannot be read as text";
  // The wrappers use the same road, so after the failures above they show that ordinary calls
  // still get their answers.
  EXPECT_EQ(AndroidUtils::CheckSelfPermission(AndroidUtils::CAMERA), PackageManager::PERMISSION_GRANTED);
  EXPECT_EQ(AndroidUtils::ReadtPhoneState(), "");
  EXPECT_FALSE(AndroidUtils::isAppActivityPause());
}

// The back key is taken at once, on the host's own thread; every other key is left to the host.
TEST_F(AndroidUtilsTest, TheBackKeyIsTakenAndOtherKeysAreNot) {
  AndroidUtils::Reboot();  // the first use registers the callbacks
  ASSERT_TRUE(AndroidUtils::bInit);
  engine::LogCapture log;
  // Left empty, these would equal neither true nor false, so an unanswered key press fails the
  // checks.
  std::optional<bool> back, volume;
  std::thread hostThread([&] {
    back = Host().SendKeyDown(AndroidUtils::AndroidKeyCode::KEYCODE_BACK);
    volume = Host().SendKeyDown(24);
  });
  // Joining makes the thread's writes to both results visible here, and no frame has run yet. The
  // log line counted next must therefore have been written on the host's thread.
  hostThread.join();
  EXPECT_EQ(back, std::optional<bool>(true));
  EXPECT_EQ(volume, std::optional<bool>(false));
  EXPECT_EQ(log.Count("拦截android返回键"), 1u);
  Frames(2);
  // Still one line after two frames: the key is not handled a second time through the timers.
  EXPECT_EQ(log.Count("拦截android返回键"), 1u);
}

TEST_F(AndroidUtilsTest, HostReportsAreHandledOnTheMainThreadAtTheTimersNextTick) {
  auto* framework = engine::GameObject::Create("GameFramework")->AddComponent<StubFramework>();
  ASSERT_EQ(GameFramework::Instance(), framework);
  // Any first use registers the callbacks; without it the host would have nobody to report to. The
  // log is captured only afterwards, so it holds just what the reports cause.
  AndroidUtils::CheckSelfPermission(AndroidUtils::READ_PHONE_STATE);
  engine::LogCapture log;
  std::thread hostThread([&] {
    // Ok says only that the report was accepted. The work itself waits for the timer tick on the
    // main thread.
    EXPECT_EQ(Host().SendApplicationPause(true), CallStatus::Ok);
    EXPECT_EQ(Host().SendPermissionsResult(7, AndroidUtils::CAMERA, PackageManager::PERMISSION_DENIED), CallStatus::Ok);
  });
  hostThread.join();
  EXPECT_FALSE(log.Contains("进入后台")) << "nothing is done on the host's thread";
  // Running frames fires the Update hook, which ticks the timer manager and with it the waiting
  // reports.
  Frames(2);
  EXPECT_TRUE(log.Contains("进入后台:True"));
  // The denied result appears as -1, the value of PERMISSION_DENIED.
  EXPECT_TRUE(log.Contains("requestCode = 7 permissions = android.permission.CAMERA grantResults =-1"));
  EXPECT_FALSE(log.Contains("播放后台切回广告")) << "going to the background only logs";

  // This report comes from the main thread, and its effects are again looked for only after frames
  // have run.
  EXPECT_EQ(Host().SendApplicationPause(false), CallStatus::Ok);
  Frames(2);
  EXPECT_TRUE(log.Contains("进入后台:False"));
  EXPECT_TRUE(log.Contains("播放后台切回广告")) << "back in the foreground the framework hears of it";
}

TEST_F(AndroidUtilsTest, APermissionRequestIsOnlyAnnouncedOnTheRouter) {
  EventRouter::CreateInstance();
  // Registration needs the host class, so it has to happen before the class is removed below.
  AndroidUtils::Reboot();
  std::vector<std::tuple<int, std::string, int>> heard;
  EventRouter::Handler<int, std::string, int> handler(
      [&](int code, std::string perms, int result) { heard.emplace_back(code, perms, result); });
  EventRouter::Instance()->AddEventHandler<int, std::string, int>(Framework::CEventID::ON_ANDROID_PERMISSION_REQ, handler);
  // With the class gone, a call to the host would raise. That RequestPermissions does not throw
  // proves it stops at the router.
  host::HostBridge::Get().UnregisterClass(host::names::kAndroidUtils);
  EXPECT_NO_THROW(AndroidUtils::RequestPermissions(3, AndroidUtils::CAMERA)) << "the host is not asked";
  // Listeners hear the request code and the permission unchanged, with 0 as the result, although
  // no user was asked.
  EXPECT_EQ(heard, (std::vector<std::tuple<int, std::string, int>>{{3, AndroidUtils::CAMERA, 0}}));
  // The handler writes to a local list, so the router is destroyed before that list goes out of
  // scope.
  EventRouter::DestroyInstance();
}

TEST_F(AndroidUtilsTest, CallbacksGivenToTheHostComeBackOnTheMainThread) {
  std::vector<std::string> saved;
  AndroidUtils::SaveImageToGallery("shot.jpg", "a level", [&](std::string name) { saved.push_back(name); });
  int pressed = 0;
  // The proxy is passed as a shared pointer and the test keeps no reference, so it must be kept
  // alive elsewhere until the button is pressed.
  AndroidUtils::ShowDialog("Title", "Message", "OK", std::make_shared<JAction::Zero>([&] { ++pressed; }));
  // Neither callback may run inside the call that hands it over; one frame later both have run
  // exactly once.
  EXPECT_TRUE(saved.empty());
  Frames(1);
  EXPECT_EQ(saved, std::vector<std::string>{"shot.jpg"});
  EXPECT_EQ(pressed, 1);
}

// The host reaches a proxy only through its interface's Invoke, with the declared argument kinds.
TEST_F(AndroidUtilsTest, ProxiesAnswerTheirInterfaces) {
  std::string seen;
  // The declared types decide what Invoke accepts: text then number gives "level3", while the same
  // values swapped are rejected with ArgumentMismatch and no exception.
  JAction::Two<std::string, int32_t> two([&](std::string s, int32_t n) { seen = s + std::to_string(n); });
  EXPECT_EQ(two.interfaceName(), host::names::kIActionTwo);
  EXPECT_TRUE(two.Invoke(host::names::kInvokeMethod, {"level", 3}).ok());
  EXPECT_EQ(seen, "level3");
  EXPECT_EQ(two.Invoke(host::names::kInvokeMethod, {3, "level"}).status, CallStatus::ArgumentMismatch);

  // The first template argument is the result type and the others are the parameters, so this
  // takes a number and a flag and gives text: 5 and true become "5y".
  JFunc::Two<std::string, int32_t, bool> join([](int32_t n, bool b) { return std::to_string(n) + (b ? "y" : "n"); });
  EXPECT_EQ(join.interfaceName(), host::names::kIFuncTwo);
  host::CallResult r = join.Invoke(host::names::kInvokeMethod, {5, true}, host::ResultType::String);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.value.AsString(), "5y");
  // The function's text cannot be delivered as a number, so the caller gets a status that tells a
  // wrong result type from wrong arguments.
  EXPECT_EQ(join.Invoke(host::names::kInvokeMethod, {5, true}, host::ResultType::Int).status, CallStatus::ResultMismatch);

  JFunc::Zero<int32_t> none(nullptr);
  EXPECT_EQ(none.Invoke(), 0) << "a proxy without a function answers the default";
  JAction::Three<int32_t, std::string, int32_t> three([&](int32_t a, std::string b, int32_t c) { seen = b; });
  EXPECT_EQ(three.interfaceName(), host::names::kIActionThree);
  EXPECT_TRUE(three.Invoke(host::names::kInvokeMethod, {1, nullptr, 2}).ok()) << "null text arrives empty";
  EXPECT_EQ(seen, "");
}

}  // namespace
