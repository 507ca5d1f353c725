// Calls by class and method name: arguments in the host's order, typed results, and failures
// that the caller can tell apart without anything being raised.
#include <gtest/gtest.h>

#include "host/HostBridge.h"
#include "host/HostNames.h"
#include "HostFixture.h"

using namespace host;

namespace {

class BridgeTest : public hosttest::HostTest {};

// A host class that echoes what it received, so the order and boxing can be seen.
std::shared_ptr<HostClass> EchoClass(Args& seen) {
  auto c = std::make_shared<HostClass>("com.example.Echo");
  c->Define("take", {P(ParamKind::Bool), P(ParamKind::String), P(ParamKind::Int), P(ParamKind::Long)},
            ResultType::String, [&seen](const Args& a) {
              // Writes into the caller's variable through a reference, so that variable must
              // outlive the registration. This is why the tests take the class off the bridge
              // before they end.
              seen = a;
              return Value(a[1].AsString() + "/" + std::to_string(a[2].AsInt()) + "/" + std::to_string(a[3].AsLong()));
            });
  c->Define("flag", {}, ResultType::Bool, [](const Args&) { return Value(true); });
  // A null is a valid result for a method that returns a string, and the caller can tell it from
  // an empty one.
  c->Define("nothing", {}, ResultType::String, [](const Args&) { return Value(nullptr); });
  c->Define("bytes", {}, ResultType::Bytes, [](const Args&) { return Value(Bytes{0, 1, 255}); });
  c->Define("fails", {}, ResultType::Void, [](const Args&) -> Value { throw std::runtime_error("boom"); });
  // Declares an int but returns text, to show that the bridge checks what a method really hands
  // back.
  c->Define("lies", {}, ResultType::Int, [](const Args&) { return Value("not an int"); });
  return c;
}

TEST_F(BridgeTest, CallReachesTheClassWithArgumentsInOrderAndTypedResults) {
  Args seen;
  HostBridge::Get().RegisterClass(EchoClass(seen));
  // 1 shifted by 40 is 1099511627776, too large for 32 bits, so a long cut down to an int on the
  // way would show in the echoed text.
  auto r = HostBridge::Get().Call<std::string>("com.example.Echo", "take", {true, "s", 7, int64_t{1} << 40});
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.value, "s/7/1099511627776");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind(), ValueKind::Bool);
  EXPECT_EQ(seen[2].kind(), ValueKind::Int);
  EXPECT_EQ(seen[3].kind(), ValueKind::Long);

  EXPECT_TRUE(HostBridge::Get().Call<bool>("com.example.Echo", "flag").value);
  auto none = HostBridge::Get().Call<std::string>("com.example.Echo", "nothing");
  // The call succeeds, the null flag is set and the value is left empty, so a caller that ignores
  // the flag still gets a usable string.
  EXPECT_TRUE(none.ok() && none.null && none.value.empty());
  EXPECT_EQ(HostBridge::Get().Call<Bytes>("com.example.Echo", "bytes").value, (Bytes{0, 1, 255}));
  HostBridge::Get().UnregisterClass("com.example.Echo");
}

// Each case breaks one thing, and its status says which: the class, the method, the arguments, the
// result type asked for, or the method itself.
TEST_F(BridgeTest, FailuresAreToldApartAndNeverRaised) {
  Args seen;
  HostBridge::Get().RegisterClass(EchoClass(seen));
  struct Case {
    const char* cls;
    const char* method;
    Args args;
    ResultType want;
    CallStatus status;
  };
  // A caller who asks for the wrong type gets ResultMismatch, and asking for Void on a method that
  // returns a bool counts as wrong too. In the last row the caller asks for the declared Int and
  // the method breaks its own promise, so that is a HostError.
  const Case cases[] = {
      {"com.example.Missing", "take", {}, ResultType::Void, CallStatus::ClassNotFound},
      {"com.example.Echo", "absent", {}, ResultType::Void, CallStatus::MethodNotFound},
      {"com.example.Echo", "take", {true, "s", 7}, ResultType::String, CallStatus::ArgumentMismatch},
      {"com.example.Echo", "take", {true, "s", 7, 8}, ResultType::String, CallStatus::ArgumentMismatch},  // int for long
      {"com.example.Echo", "take", {nullptr, "s", 7, int64_t{8}}, ResultType::String, CallStatus::ArgumentMismatch},
      {"com.example.Echo", "flag", {}, ResultType::Int, CallStatus::ResultMismatch},
      {"com.example.Echo", "flag", {}, ResultType::Void, CallStatus::ResultMismatch},
      {"com.example.Echo", "fails", {}, ResultType::Void, CallStatus::HostError},
      {"com.example.Echo", "lies", {}, ResultType::Int, CallStatus::HostError},
  };
  for (const Case& c : cases) {
    // Declared outside the macro so that the status and message can be checked after the call.
    CallResult r;
    EXPECT_NO_THROW(r = HostBridge::Get().CallStatic(c.cls, c.method, c.args, c.want));
    EXPECT_EQ(r.status, c.status) << c.cls << "." << c.method << ": " << r.message;
    EXPECT_FALSE(r.message.empty());
  }
  // A null passes for a string parameter; here the method itself then fails on it.
  EXPECT_TRUE(HostBridge::Get().CallStatic("com.example.Echo", "take", {true, nullptr, 1, int64_t{2}},
                                           ResultType::String).status == CallStatus::HostError);
  HostBridge::Get().UnregisterClass("com.example.Echo");
}

TEST_F(BridgeTest, SimulatedHostAnswersTheGamesCallsWithTheirTypes) {
  HostSettings s = HostSettings::Defaults();
  s.appVersion = 7;
  s.appVersionName = "2.0";
  s.lang = "pt_BR";
  s.country = "BR";
  s.installDays = 3;
  s.debug = true;
  s.bonusShow = false;
  s.mobileId = "m-1";
  s.adSet = "set";
  // The settings are a local copy, so the host answers with them only once they are passed to
  // Configure.
  Host().Configure(s);
  auto& b = HostBridge::Get();
  using namespace host::names;
  EXPECT_EQ(b.Call<int32_t>(kVantaBaseTool, "appVersion").value, 7);
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "appVersionName").value, "2.0");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "lang").value, "pt_BR");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "country").value, "BR");
  EXPECT_EQ(b.Call<int32_t>(kVantaBaseTool, "installDays").value, 3);
  EXPECT_TRUE(b.Call<bool>(kVantaBaseTool, "isDebug").value);
  EXPECT_FALSE(b.Call<bool>(kVantaBaseTool, "isBonusShow").value);
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "mobileId").value, "m-1");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "adSet").value, "set");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "mediaSource").value, "");
  EXPECT_TRUE(b.CallStatic(kVantaBaseTool, "whenShowPageHome").ok());
  EXPECT_TRUE(b.CallStatic(kVantaBaseTool, "whenShowPageLoading").ok());

  // The rate dialog takes one argument, a null; the banner none.
  EXPECT_TRUE(b.CallStatic(kVantaTool, "showRateDialog", {nullptr}).ok());
  EXPECT_TRUE(b.CallStatic(kVantaTool, "destroyBannerView").ok());
  // The counters show that the calls reached the host, which a successful status alone would not
  // prove. The home notice counted below comes from whenShowPageHome.
  EXPECT_EQ(Host().counters().rateDialogs, 1);
  EXPECT_EQ(Host().counters().bannerDestroys, 1);
  EXPECT_EQ(Host().counters().pageHomeNotices, 1);
}

TEST_F(BridgeTest, NetworkTimeIsTheDeviceClockPlusTheOffset) {
  Host().SetDeviceClock([] { return int64_t{1'700'000'000'000}; });
  // Starts from the current settings so that nothing but the offset changes.
  HostSettings s = Host().settings();
  s.netTimeOffsetMs = -2500;
  Host().Configure(s);
  auto t = HostBridge::Get().Call<int64_t>(names::kVantaTool, "getNetTimeStamp");
  ASSERT_TRUE(t.ok());
  // 1,700,000,000,000 minus 2,500; a negative offset puts network time behind the device.
  EXPECT_EQ(t.value, 1'699'999'997'500);

  // The real clock: milliseconds since 1970, not seconds.
  Host().SetDeviceClock(nullptr);
  s.netTimeOffsetMs = 0;
  Host().Configure(s);
  int64_t now = HostBridge::Get().Call<int64_t>(names::kVantaTool, "getNetTimeStamp").value;
  // A clock counting seconds would give about a thousandth of this, so the bound tells the two
  // units apart.
  EXPECT_GT(now, int64_t{1'600'000'000'000});
}

TEST_F(BridgeTest, AClassOffTheBridgeCannotBeObtained) {
  EXPECT_TRUE(HostBridge::Get().FindClass(names::kVantaTool));
  // The bridge itself stays usable after the host is removed: the lookup fails quietly and a call
  // reports ClassNotFound.
  Host().Uninstall();
  EXPECT_FALSE(HostBridge::Get().FindClass(names::kVantaTool));
  EXPECT_EQ(HostBridge::Get().CallStatic(names::kVantaTool, "destroyBannerView").status, CallStatus::ClassNotFound);
}

}  // namespace
