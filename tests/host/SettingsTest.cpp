// The host settings file: each key overrides its default; a missing or malformed file falls back.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "host/HostBridge.h"
#include "HostFixture.h"

using namespace host;

namespace {

class SettingsTest : public hosttest::HostTest {
 protected:
  void Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Start reads it; a later Write replaces it whole.
    std::ofstream(Scratch() / HostSettings::kFileName, std::ios::binary) << text;
  }
  // Installs over the fixture's host, this time with the scratch folder; the policy passed here is
  // what stays when the file names none.
  void Start() { Host().Install(Scratch().string(), AdPolicy::Now(AdPolicy::Answer::Reward)); }
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  engine::LogCapture logs;
  Start();
  HostSettings s = Host().settings();
  EXPECT_FALSE(s.debug);
  EXPECT_TRUE(s.bonusShow);
  EXPECT_EQ(s.appVersion, 1);
  EXPECT_EQ(s.appVersionName, "1.0.43");
  EXPECT_EQ(s.mediaSource, "");
  EXPECT_EQ(s.adCampaign, "");
  EXPECT_EQ(s.adGroup, "");
  EXPECT_EQ(s.adSet, "");
  EXPECT_EQ(s.lang, SystemLocale().lang);
  EXPECT_EQ(Host().InstallDays(), 0);
  EXPECT_EQ(logs.Count("host settings"), 1u);
  EXPECT_EQ(Host().ads().policy(), AdPolicy::Now(AdPolicy::Answer::Reward));
}

TEST_F(SettingsTest, EachKeyOverridesItsDefault) {
  Write(R"({"debug":true,"bonusShow":false,"lang":"th","country":"TH","appVersion":12,
            "appVersionName":"2.1","mobileId":"abc","mediaSource":"ms","adCampaign":"ac","adGroup":"ag",
            "adSet":"as","installDays":9,"netTimeOffsetMs":60000,"adPolicy":"noFill:4","adSeconds":2.5})");
  Start();
  // A clock fixed at 1000 ms plus the file's offset of 60000 ms gives the 61000 checked below for
  // the net time.
  Host().SetDeviceClock([] { return int64_t{1000}; });
  auto& b = HostBridge::Get();
  using namespace host::names;
  EXPECT_TRUE(b.Call<bool>(kVantaBaseTool, "isDebug").value);
  EXPECT_FALSE(b.Call<bool>(kVantaBaseTool, "isBonusShow").value);
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "lang").value, "th");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "country").value, "TH");
  EXPECT_EQ(b.Call<int32_t>(kVantaBaseTool, "appVersion").value, 12);
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "appVersionName").value, "2.1");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "mobileId").value, "abc");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "mediaSource").value, "ms");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "adCampaign").value, "ac");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "adGroup").value, "ag");
  EXPECT_EQ(b.Call<std::string>(kVantaBaseTool, "adSet").value, "as");
  EXPECT_EQ(b.Call<int32_t>(kVantaBaseTool, "installDays").value, 9);
  EXPECT_EQ(b.Call<int64_t>(kVantaTool, "getNetTimeStamp").value, 61000);
  // In "noFill:4" the word picks the answer and the number is the frames to wait. The file's
  // policy also wins over the Reward policy that Start passed.
  EXPECT_EQ(Host().ads().policy(), AdPolicy::AfterFrames(AdPolicy::Answer::NoFill, 4));
  EXPECT_EQ(Host().ads().seconds(), 2.5);
}

TEST_F(SettingsTest, AMalformedFileFallsBackToTheDefaultsWithOneLine) {
  // One text is cut off; others are valid JSON but not an object, and fall back just the same.
  for (const char* text : {"{\"debug\": tru", "[1,2]", "", "\"debug\""}) {
    SCOPED_TRACE(text);
    Write(text);
    // A new capture each round keeps the count of log lines to this text alone.
    engine::LogCapture logs;
    Start();
    EXPECT_FALSE(Host().settings().debug);
    EXPECT_TRUE(Host().settings().bonusShow);
    EXPECT_EQ(Host().settings().appVersion, 1);
    EXPECT_EQ(logs.Count("host settings"), 1u);
  }
}

TEST_F(SettingsTest, AKeyOfTheWrongKindKeepsItsDefaultAndIsNamed) {
  // The refusals differ: "yes" is not a bool, 1e3 is not taken as an integer, -2 is negative,
  // "sometimes" is no policy, and "x" is not a known key.
  Write(R"({"debug":"yes","appVersion":1e3,"installDays":-2,"adPolicy":"sometimes","bonusShow":false,"x":1})");
  engine::LogCapture logs;
  Start();
  HostSettings s = Host().settings();
  EXPECT_FALSE(s.debug);
  EXPECT_EQ(s.appVersion, 1);
  EXPECT_FALSE(s.installDays.has_value());
  EXPECT_FALSE(s.adPolicy.has_value());
  EXPECT_FALSE(s.bonusShow);  // the good key still counts
  // The quotes belong to the search, so that "x" matches the key and not a letter in another word.
  for (const char* key : {"\"debug\"", "\"appVersion\"", "\"installDays\"", "\"adPolicy\"", "\"x\""})
    EXPECT_TRUE(logs.Contains(key)) << key;
}

TEST_F(SettingsTest, InstallDaysCountFromTheFirstStartKeptInTheWritableFolder) {
  int64_t now = 1'700'000'000'000;
  Host().SetDeviceClock([&now] { return now; });
  Start();
  std::string id = Host().MobileId();
  EXPECT_EQ(id.size(), 16u);
  // Three days are 259,200,000 ms; the 5 ms on top do not make a fourth, so the count is 3.
  now += 3LL * 24 * 3600 * 1000 + 5;
  Host().Uninstall();
  Host().SetDeviceClock([&now] { return now; });
  Start();
  EXPECT_EQ(HostBridge::Get().Call<int32_t>(names::kVantaBaseTool, "installDays").value, 3);
  EXPECT_EQ(Host().MobileId(), id);  // the installation keeps its id
}

TEST(LocaleTest, SystemLocaleGivesLanguageAndCountry) {
  struct Case {
    const char* posix;
    const char* lang;
    const char* country;
  };
  // The part after the dot or at sign is dropped, so "de_AT.UTF-8@euro" gives "de_AT" and "AT"; a
  // bare "fr" has no country, and the C and POSIX locales become US English.
  const Case cases[] = {{"de_AT.UTF-8@euro", "de_AT", "AT"}, {"zh_TW.UTF-8", "zh_TW", "TW"}, {"fr", "fr", ""},
                        {"C", "en_US", "US"},                 {"POSIX", "en_US", "US"},      {"", "en_US", "US"},
                        {"C.UTF-8", "en_US", "US"}};
  for (const Case& c : cases) {
    LocaleParts p = ParseLocale(c.posix);
    EXPECT_EQ(p.lang, c.lang) << c.posix;
    EXPECT_EQ(p.country, c.country) << c.posix;
  }
}

TEST(AdPolicyTest, PolicyTextsRoundTripAndBadOnesAreRefused) {
  for (const char* t : {"reward", "noReward", "noFill", "panel", "reward:3", "noFill:120"})
    EXPECT_EQ(AdPolicy::Parse(t)->ToString(), t);
  // Matching is case-sensitive, and a colon must be followed by a whole non-negative number with
  // nothing after it: "reward:2x" is refused rather than read as 2.
  for (const char* t : {"", "Reward", "reward:", "reward:-1", "reward:2x", "later"})
    EXPECT_FALSE(AdPolicy::Parse(t).has_value()) << t;
}

// The device and GPU the settings name are what the engine reports; without them, and after the
// host goes, the machine's own facts come back. A name that is not a short text is refused.
TEST_F(SettingsTest, NamedDeviceAndGpuReachTheEngineAndLeaveWithTheHost) {
  // The fixture's host goes first, so the two names saved next are the machine's own.
  Host().Uninstall();
  const std::string machineModel = engine::SystemInfo::deviceModel;
  const std::string machineGpu = engine::SystemInfo::graphicsDeviceName;
  Write(R"({"deviceModel":"Xiaomi MI 3","gpuName":"Adreno (TM) 330"})");
  Start();
  EXPECT_EQ(engine::SystemInfo::deviceModel, "Xiaomi MI 3");
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName, "Adreno (TM) 330");
  Host().Configure(HostSettings::Defaults());
  EXPECT_EQ(engine::SystemInfo::deviceModel, machineModel);
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName, machineGpu);

  engine::LogCapture logs;
  // One name is a number and the other is one character over the limit; both are dropped, each
  // with one log line.
  HostSettings bad = HostSettings::FromJsonText(
      R"({"deviceModel":7,"gpuName":")" + std::string(HostSettings::kMaxDeviceNameLength + 1, 'x') + R"("})", "test");
  EXPECT_FALSE(bad.deviceModel);
  EXPECT_FALSE(bad.gpuName);
  EXPECT_EQ(logs.Count("deviceModel"), 1u);
  EXPECT_EQ(logs.Count("gpuName"), 1u);

  // Only the GPU is named, so the device model stays the machine's: the two are overridden
  // independently.
  Host().Configure(HostSettings::FromJsonText(R"({"gpuName":"Mali-T628"})", "test"));
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName, "Mali-T628");
  EXPECT_EQ(engine::SystemInfo::deviceModel, machineModel);
  Host().Uninstall();
  EXPECT_EQ(engine::SystemInfo::deviceModel, machineModel);
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName, machineGpu);
}

}  // namespace
