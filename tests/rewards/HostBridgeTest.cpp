// The game's side of the host bridge: listeners, analytics argument order, attributes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"
#include "framework/LOG.h"
#include "host/HostNames.h"
#include "rewards/AdCloseListener.h"
#include "rewards/APIstatEvent.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/Utile.h"
#include "rewards/eEntranceType.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

namespace {

// The player data the bridge hands the host's flags to, with the build flag a test can raise.
struct RecordingPlayer : PlayerLink {
  bool vanta = false;
  // Empty until the bridge sets them, so a flag that was never handed over can be told from one
  // handed over as false.
  std::optional<bool> isBuyUser, isDebug;
  bool VantaBuild() const override { return vanta; }
  void SetIsBuyUser(bool value) override { isBuyUser = value; }
  void SetIsDebug(bool value) override { isDebug = value; }
};

class HostBridgeTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto made = std::make_unique<RecordingPlayer>();
    // The pointer is taken before ownership moves to PlayerLink. It stays usable until TearDown
    // puts the previous player back, which destroys this one.
    player = made.get();
    previous_ = PlayerLink::Set(std::move(made));
  }
  void TearDown() override {
    PlayerLink::Set(std::move(previous_));
    GameTest::TearDown();
  }
  RecordingPlayer* player = nullptr;
  std::unique_ptr<PlayerLink> previous_;
  host::SimulatedHost& Host() { return host::SimulatedHost::Get(); }
  // Changes a copy of the current settings and installs it whole, so fields the caller leaves
  // alone keep their values.
  void Configure(const std::function<void(host::HostSettings&)>& change) {
    host::HostSettings s = Host().settings();
    change(s);
    Host().Configure(s);
  }
};

TEST_F(HostBridgeTest, ListenersRunTheirActionAtMostOnce) {
  std::vector<std::pair<bool, int>> rewarded;
  auto reward = RewardAdCloseListener::Make([&](bool fromAd, int count) { rewarded.emplace_back(fromAd, count); });
  // The host's road: by interface method name, twice.
  EXPECT_TRUE(reward->Invoke(host::names::kAdCloseMethod, {host::Value(true), host::Value(1)}).ok());
  // The second answer is accepted as ok, yet its values false and 5 go nowhere: the list keeps
  // only the first pair. A host that reports twice therefore cannot pay out a reward twice.
  EXPECT_TRUE(reward->Invoke(host::names::kAdCloseMethod, {host::Value(false), host::Value(5)}).ok());
  EXPECT_EQ(rewarded, (std::vector<std::pair<bool, int>>{{true, 1}}));
  EXPECT_TRUE(reward->closed());

  int full = 0;
  auto close = AdCloseListener::Make([&](bool) { ++full; });
  close->adClose(true);
  close->adClose(true);
  EXPECT_EQ(full, 1);

  auto empty = AdCloseListener::Make(nullptr);
  empty->adClose(false);
  EXPECT_TRUE(empty->closed()) << "a listener without an action is marked closed and does nothing";

  // A listener whose action makes the host answer again is not re-entered.
  int inner = 0;
  std::shared_ptr<RewardAdCloseListener> self;
  // The action refers to the listener that runs it, so self is declared first and captured by
  // reference; it is filled by the time adClose is called.
  self = RewardAdCloseListener::Make([&](bool, int) {
    ++inner;
    // This inner call finds the listener closed already. The mark must be set before the action
    // runs; set afterwards, the two would call each other without end.
    self->adClose(true, 1);
  });
  self->adClose(true, 1);
  EXPECT_EQ(inner, 1);
  self.reset();
}

TEST_F(HostBridgeTest, AdvertisementsReachTheHostAndCallBackOnce) {
  // The count starts at -1, so the later check for a positive value fails if the callback never
  // came or delivered nothing.
  int count = -1, calls = 0;
  SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_reborn),
                         RewardAdCloseListener::Make([&](bool, int c) {
                           count = c;
                           ++calls;
                         }),
                         true);
  int fullCalls = 0;
  SuperSdk::ShowFullVedioAD(ToString(eEntranceType::pauseHome_AD), AdCloseListener::Make([&](bool) { ++fullCalls; }),
                            true);
  // The simulated host answers within these frames. Running several also gives a second answer the
  // chance to show up in the counters.
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(count, 0);
  EXPECT_EQ(fullCalls, 1);
}

TEST_F(HostBridgeTest, DataApiPassesItsArgumentsInTheHostsOrder) {
  Host().analytics().ClearRecorded();
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_gameplay), std::string("7"));
  // The caller gives event, remark1, remark2, location, but the host takes the location directly
  // after the event. Four different texts make a swap visible: "loc" must land in location and
  // "r1" in remark1.
  SuperDataSdk::DataAPI("e", std::string("r1"), std::string("r2"), std::string("loc"));
  // Absent and empty are different things here: remark2 is left out, while the location is given
  // as empty text and must arrive that way.
  SuperDataSdk::DataAPI("f", std::string("r1"), std::nullopt, std::string(""));
  auto ev = Host().analytics().recorded();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].event, "show_gameplay");
  EXPECT_EQ(ev[0].location, std::nullopt);
  EXPECT_EQ(ev[0].remark1, "7");
  EXPECT_EQ(ev[0].remark2, std::nullopt);
  EXPECT_EQ(ev[1].location, "loc");
  EXPECT_EQ(ev[1].remark1, "r1");
  EXPECT_EQ(ev[1].remark2, "r2");
  EXPECT_EQ(ev[2].location, "") << "an empty location reaches the host second, remark1 third";
  EXPECT_EQ(ev[2].remark1, "r1");
}

TEST_F(HostBridgeTest, NamesOfEventsAndEntrances) {
  EXPECT_EQ(ToString(APIstatEvent::click_lottery_start), "click_lottery_start");
  EXPECT_EQ(ToString(APIstatEvent::play_time), "play_time");
  EXPECT_EQ(ToString(APIstatEvent::click_newplayer), "click_newplayer");
  // The number is fixed along with the name, so inserting an enumerator before this one breaks the
  // test.
  EXPECT_EQ(static_cast<int>(APIstatEvent::click_newplayer), 24);
  EXPECT_EQ(ToString(eEntranceType::reward_lotteryStart), "reward_lotteryStart");
  EXPECT_EQ(ToString(eEntranceType::OpenBoxMoney_AD), "OpenBoxMoney_AD");
  // 25 lies just past click_newplayer and has no name, so the answer is empty text.
  EXPECT_EQ(ToString(static_cast<APIstatEvent>(25)), "");
}

TEST_F(HostBridgeTest, UtileReadsPreferencesSystemAndHost) {
  Configure([](host::HostSettings& s) {
    s.debug = false;
    s.bonusShow = false;
    s.lang = "zh-TW";
    s.country = "TW";
    s.appVersion = 3;
    s.mobileId = "host-id";
  });
  // Utile reads its sources while it is constructed, so preferences and host settings have to be
  // in place beforehand.
  Preferences::SetString("mobileId", "saved-id");
  Utile first;
  // No user id has been saved yet, which reads as 0.
  EXPECT_EQ(first.userId, 0);
  EXPECT_EQ(first.mobileId, "saved-id") << "a saved id is not asked of the host";
  EXPECT_EQ(first.appVersion, 3);
  EXPECT_EQ(first.appRawVersion, 3);
  // On the first run the host's version is also saved under this key, and appRawVersion is read
  // from it on later runs.
  EXPECT_EQ(Preferences::GetInt("FistGetAppVersion"), 3);
  EXPECT_EQ(first.country, "tw");
  // The host's "zh-TW" is mapped to the game's own language name, and the country is put in lower
  // case. Both are also copied to the shared phone data.
  EXPECT_EQ(first.lang, "Chinese_tw");
  EXPECT_EQ(PhoneModuieData::Instance().language, "Chinese_tw");
  EXPECT_EQ(PhoneModuieData::Instance().CountryStr, "tw");
  EXPECT_EQ(player->isDebug, false) << "the host's flags reach the player data";
  EXPECT_EQ(player->isBuyUser, false);

  // An update keeps the version seen first; an unknown language gives none.
  Configure([](host::HostSettings& s) {
    s.appVersion = 4;
    s.lang = "xx_YY";
  });
  Preferences::SetInt("userId", 42);
  Utile second;
  EXPECT_EQ(second.userId, 42);
  EXPECT_EQ(second.appVersion, 4);
  // The host now reports 4, but the saved 3 wins for the raw version, so an updated install can be
  // told from a new one.
  EXPECT_EQ(second.appRawVersion, 3);
  // "xx_YY" has no mapping, so lang is left unset; the phone data holds plain text and gets an
  // empty string instead.
  EXPECT_EQ(second.lang, std::nullopt);
  EXPECT_EQ(PhoneModuieData::Instance().language, "");
}

TEST_F(HostBridgeTest, HardwareAddressPickAndFormat) {
  using I = std::vector<Utile::Interface>;
  struct Case {
    I interfaces;
    std::string raw, formatted;
  };
  // In the first row en0 has no address and ends the search, although eth0 has one. In the second,
  // lo is passed over, eth0 is taken and wlan0 is not looked at. The last row has 11 digits:
  // formatting works in pairs, so the single digit at the end is dropped.
  const Case cases[] = {
      {{{"en0", ""}, {"eth0", "0A1B2C3D4E5F"}}, "", ""},
      {{{"lo", ""}, {"eth0", "0A1B2C3D4E5F"}, {"wlan0", "111111111111"}}, "0A1B2C3D4E5F", "0A:1B:2C:3D:4E:5F"},
      {{{"lo", ""}, {"tun0", ""}}, "", ""},
      {{}, "", ""},
      {{{"eth0", "0A1B2C3D4E5"}}, "0A1B2C3D4E5", "0A:1B:2C:3D:4E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utile::PickHardwareAddress(c.interfaces), c.raw);
    EXPECT_EQ(Utile::FormatHardwareAddress(c.raw), c.formatted);
  }
}

TEST_F(HostBridgeTest, HardwareAddressIsReadButNeverLogged) {
  // The debug console shows every info line on screen, so the address must not reach it.
  auto* const old = Utile::interfaceSource;
  // The source is a static function pointer, so the real one is kept aside and put back as soon as
  // the object is built, before any check can fail.
  Utile::interfaceSource = [] { return std::vector<Utile::Interface>{{"lo", ""}, {"eth0", "0A1B2C3D4E5F"}}; };
  auto* const debug = Log::debugEnabled;
  // Debug output is switched on, since otherwise the absence of the address from the log would
  // prove nothing.
  Log::debugEnabled = [] { return true; };
  engine::LogCapture logs;
  Utile u;
  Utile::interfaceSource = old;
  Log::debugEnabled = debug;
  // Despite the field's name, it holds the formatted address and not a hash.
  EXPECT_EQ(u.macMd5, "0A:1B:2C:3D:4E:5F") << "the address is still kept for the host's records";
  // The logged length counts the raw digits, 12, and not the 17 characters of the form with
  // colons.
  EXPECT_TRUE(logs.Contains("MAC机器码：(read, not logged)--leng:12"));
  // The address is looked for in both shapes, with colons and without, and by its first digits
  // only, so a shortened copy would be found too.
  for (const auto& e : logs.entries()) {
    EXPECT_EQ(e.text.find("0A:1B"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("0A1B"), std::string::npos) << e.text;
  }
}

TEST_F(HostBridgeTest, VantaBuildAnswersFixedValuesWithoutTheHost) {
  player->vanta = true;
  Host().Uninstall();  // any host call would now fail
  int called = 0;
  SuperSdk::ShowRewardAD("x", RewardAdCloseListener::Make([&](bool, int) { ++called; }), true);
  SuperDataSdk::DataAPI("e");
  EXPECT_EQ(SuperDataSdk::AppVersion(), 1);
  EXPECT_EQ(SuperDataSdk::MobileId(), "12355");
  EXPECT_EQ(SuperDataSdk::Lang(), "Chinese");
  EXPECT_EQ(SuperDataSdk::Country(), "cn");
  EXPECT_TRUE(SuperDataSdk::IsBonusShow());
  EXPECT_TRUE(SuperDataSdk::IsDebug());
  // The time stamp is in milliseconds; a value in seconds would be about a thousand times smaller
  // and fail.
  EXPECT_GT(SuperSdk::GetNetTimeStamp(), 1'600'000'000'000);
  Frames(2);
  EXPECT_EQ(called, 0) << "under the build flag the listener is never called";
  // The flag is read at each call, so lowering it sends the next call to the uninstalled host,
  // where it fails.
  player->vanta = false;
  EXPECT_THROW(SuperDataSdk::AppVersion(), std::runtime_error) << "a failing host call raises to the caller";
}

}  // namespace
