/*
 * Drives the lose screen from a real overflowed tray, then checks its ways out: revive for gold,
 * revive for an advertisement, or give up and go home. Each test starts with LoseLevel, which
 * plays level 1 until the tray is full and returns the open screen; button taps then go through
 * the input injector. Results are read from the player data singleton, the open forms, the tiles
 * and what the simulated host recorded. Waits are counted in frames at sixty a second, so a 0.3 s
 * delay is 18 frames and half a second is 30, and the checks sit on either side of those numbers.
 */
#include "support/TestPictures.h"
#include "game/screens/FailUItrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/render/UiRenderer.h"
#include "game/screens/GetItemCtrl.h"
#include "game/PlayFixture.h"
#include "game/ToastItem.h"
#include "host/SimulatedHost.h"

namespace {

using host::AdPolicy;
using playtest::PlayTest;

constexpr const char* kFail = "UIRoot/Canvas_FailUI/";

class FailUItrlTest : public PlayTest {
 protected:
  // Both player flags outlive a test, so they get known values here before any screen opens.
  // Clearing the recorded events comes after the base set-up, so that Heard counts what the test
  // itself causes.
  void SetUp() override {
    PlayTest::SetUp();
    PlayerDataManger::useSuperSdk = true;
    PlayerDataManger::Instance().IsBuyUser = true;
    host::SimulatedHost::Get().analytics().ClearRecorded();
  }
  void TearDown() override {
    // The play screen keeps its bus listeners until it is closed; one left open would hear the
    // next test's events.
    for (const char* path : {UIFormName::Canvas_FailUI, UIFormName::Canvas_GetItem, UIFormName::Canvas_Play})
      CUIManager::Instance()->CloseForm(path);
    // A closed form needs a few frames to finish closing. They run before the flags are put back
    // and before the base fixture is taken down.
    Frames(3);
    PlayerDataManger::useSuperSdk = true;
    PlayerDataManger::Instance().IsBuyUser = true;
    PlayTest::TearDown();
  }

  // Seven tiles of seven kinds on level 1: the seventh overflows the tray.
  FailUItrl* LoseLevel() {
    // Nine tiles are dealt but seven are tapped, so two stay on the board and the level cannot be
    // won by accident.
    WriteLevel(1, {Row(9)});
    // The key holds the number of the level that used its lucky spin. Writing 1 for level 1 keeps
    // the spin out of this board, and it must be written before the level opens.
    engine::Preferences::SetInt(KeyName::luckySpinHadUse, 1);
    play = OpenPlay(1);
    auto tiles = Dealt({1, 2, 3, 4, 5, 6, 7, 8, 8});
    // Each tile lands before the next tap: a tile in the air over the board takes a tap meant for
    // the tile below it.
    for (size_t i = 0; i < 7; ++i) {
      TapTile(tiles[i]);
      // No wait follows the seventh tap: the screen opens within the two frames below, so callers
      // can time its delays almost from the moment it opened.
      if (i < 6) Frames(25);
    }
    Frames(2);
    return CUIManager::Instance()->GetForm<FailUItrl>(UIFormName::Canvas_FailUI);
  }
  // A form can still be found while it is closing, so being registered is not enough to count as
  // open.
  bool IsOpen(const char* path) const {
    CUIForm* f = CUIManager::Instance()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  void Tap(const std::string& child) {
    // A failed assertion here leaves this helper but not the test that called it, which then runs
    // on with the button untapped.
    ASSERT_TRUE(engine::InputInjector::TapObject(kFail + child)) << child;
    Frames(1);
  }
  // The event name is optional in a record, so it is tested for presence before it is compared.
  size_t Heard(const std::string& event) const {
    size_t n = 0;
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event && *e.event == event) ++n;
    return n;
  }
  size_t Toasts() const { return engine::Engine::Get().FindObjectsOfType<ToastItem>().size(); }

  PlayCtrl* play = nullptr;
};

TEST_F(FailUItrlTest, OverflowOpensTheScreenWhichReportsTheLevelAndDarkensLater) {
  PlayerDataManger::Instance().set_GoldNumber(0);
  FailUItrl* fail = LoseLevel();
  ASSERT_NE(fail, nullptr);
  ASSERT_TRUE(fail->ResBtn && fail->CloseBtn && fail->ResGoldBtn && fail->Maske);
  EXPECT_TRUE(PlayerDataManger::Instance().HadFile);
  bool reported = false;
  for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
    if (e.event && *e.event == "show_gamefail") reported = e.remark1 && *e.remark1 == "1";
  EXPECT_TRUE(reported) << "the lost level goes with the event";
  // With the two frames in LoseLevel this makes 28 frames, just short of the 30 of half a second.
  // The four below make 32, just past it.
  Frames(26);
  EXPECT_FLOAT_EQ(fail->Maske->color().a, 0.f) << "the cover darkens after half a second";
  Frames(4);
  EXPECT_FLOAT_EQ(fail->Maske->color().a, FailUItrl::kMaskAlpha);
  EXPECT_EQ(fail->Maske->color().r, 0.f);
}

TEST_F(FailUItrlTest, GoldReviveNeedsTheFullPriceAndSendsTheTrayBackToTheBoard) {
  struct Case {
    int gold;
    bool revived;
    int goldAfter;
  };
  // The price is 300: exactly 300 leaves 0, 299 is one short and stays untouched, and 1000 leaves
  // 700.
  for (const Case& c : {Case{300, true, 0}, Case{299, false, 299}, Case{1000, true, 700}}) {
    SCOPED_TRACE(c.gold);
    CUIManager::Instance()->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
    PlayerDataManger::Instance().set_GoldNumber(c.gold);
    ASSERT_NE(LoseLevel(), nullptr);
    // A full second lets the cover finish darkening, and the board, clock and toast numbers are
    // taken after it as the base for the checks below.
    Frames(60);
    const size_t boardBefore = BoardTiles().size();
    const int clockBefore = play->Timer.hadGoTime;
    ASSERT_GT(clockBefore, 0);
    const size_t toastsBefore = Toasts();
    Tap("Bg/ResGoldBtn");
    EXPECT_EQ(Heard("click_reborn_coins"), 1u);
    EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), c.goldAfter);
    EXPECT_EQ(IsOpen(UIFormName::Canvas_FailUI), !c.revived);
    EXPECT_EQ(Toasts(), toastsBefore + (c.revived ? 0 : 1)) << "not enough gold says so";
    // In the refused round the tray keeps its seven tiles, so this wait has to end by itself as
    // well as on an empty tray.
    UntilTrayEmpty();
    Frames(5);
    if (c.revived) {
      EXPECT_TRUE(TrayKinds().empty());
      // Two tiles were left on the board, so a revive brings it back to all nine.
      EXPECT_EQ(BoardTiles().size(), boardBefore + 7) << "every tray tile is back in its place";
      EXPECT_LT(play->Timer.hadGoTime, clockBefore) << "the clock starts again";
      EXPECT_FALSE(PlayerDataManger::Instance().HadFile);
      EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 1);
      EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
    } else {
      // A refused revive changes nothing: the tray stays full and the lost state stays set, so the
      // player can still choose another way out.
      EXPECT_EQ(TrayKinds().size(), 7u);
      EXPECT_TRUE(PlayerDataManger::Instance().HadFile);
    }
    // After a revive the lose screen is already closed, so this close matters for the refused
    // round. Clearing the events below lets every round expect exactly one click.
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_FailUI);
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_Play);
    Frames(3);
    host::SimulatedHost::Get().analytics().ClearRecorded();
  }
}

TEST_F(FailUItrlTest, AdReviveComesAFifthOfASecondAfterTheRewardAndNotWithoutOne) {
  FailUItrl* fail = LoseLevel();
  ASSERT_NE(fail, nullptr);
  auto& ads = host::SimulatedHost::Get().ads();
  // The answer comes at once but without a reward, so the pending flag must be set by the tap and
  // cleared again later without a revive.
  ads.SetPolicy(AdPolicy::Now(AdPolicy::Answer::NoReward));
  Tap("Bg/ResBtn");
  EXPECT_TRUE(fail->watching);
  Frames(30);
  EXPECT_FALSE(fail->watching) << "no reward: the buttons work again";
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_FailUI));
  EXPECT_EQ(TrayKinds().size(), 7u);

  // The lose screen has no guard against a second request while one is pending.
  ads.SetPolicy(AdPolicy::AfterFrames(AdPolicy::Answer::Reward, 10));
  Tap("Bg/ResBtn");
  Tap("Bg/ResBtn");
  EXPECT_EQ(ads.requestCount(), 3u);
  // Two frames after the taps the new requests are still open, so the last answer is the one
  // without a reward. Its rewarded field is therefore the kind of advertisement asked for, not the
  // outcome.
  ASSERT_GE(ads.answered().size(), 1u);
  EXPECT_EQ(ads.answered().back().info.entrance, "reward_reborn");
  EXPECT_TRUE(ads.answered().back().info.rewarded);
  for (int i = 0; i < 12 && ads.openCount() > 0; ++i) Frames(1);
  ASSERT_EQ(ads.openCount(), 0u);
  // Ten frames after the last answer are about 0.17 s, less than the 0.3 s wait. Fifteen more make
  // about 0.42 s, past it.
  Frames(10);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_FailUI)) << "the grant waits 0.3 s";
  Frames(15);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_FailUI));
  UntilTrayEmpty();
  EXPECT_TRUE(TrayKinds().empty()) << "two rewards, one revive";
  EXPECT_EQ(Heard("click_reborn_ad"), 3u);
}

TEST_F(FailUItrlTest, ReviveWithoutTheHostIsAtOnce) {
  // With the host switched off the tap asks for no advertisement and skips the 0.3 s wait, so the
  // screen is closed after the single frame Tap runs.
  PlayerDataManger::useSuperSdk = false;
  ASSERT_NE(LoseLevel(), nullptr);
  Tap("Bg/ResBtn");
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_FailUI));
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), 0u);
}

TEST_F(FailUItrlTest, GivingUpGoesHomeAfterTheFullScreenAdFromLevelSixAndKeepsTheLevel) {
  struct Case {
    int level;
    bool buyUser;
    bool ad;
  };
  // Levels 5 and 6 stand on either side of the first level with an advertisement. The two rounds
  // on level 6 differ in eligibility alone, which decides the cash-out screen and not the
  // advertisement.
  for (const Case& c : {Case{5, true, false}, Case{6, false, true}, Case{6, true, true}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.buyUser ? " eligible" : ""));
    // The request and answer counts are checked in every round, so they start again from zero.
    host::SimulatedHost::Get().ads().Reset();
    host::SimulatedHost::Get().ads().SetPolicy(AdPolicy::AfterFrames(AdPolicy::Answer::NoReward, 5));
    PlayerDataManger::Instance().IsBuyUser = c.buyUser;
    ASSERT_NE(LoseLevel(), nullptr);
    // The level is lost on level 1 in every round and the number is raised afterwards. The close
    // button goes by this stored number, not by the board that was played.
    PlayerDataManger::Instance().set_GameLevel(c.level);
    Tap("Bg/CloseBtn");
    if (c.ad) {
      EXPECT_TRUE(IsOpen(UIFormName::Canvas_FailUI)) << "home waits for the advertisement";
      for (int i = 0; i < 10 && host::SimulatedHost::Get().ads().openCount() > 0; ++i) Frames(1);
      ASSERT_EQ(host::SimulatedHost::Get().ads().answered().size(), 1u);
      EXPECT_EQ(host::SimulatedHost::Get().ads().answered()[0].info.entrance, "FailUIClose_AD");
      EXPECT_FALSE(host::SimulatedHost::Get().ads().answered()[0].info.rewarded);
      // Twelve frames after the answer are 0.2 s and ten more make about 0.37 s, on either side of
      // the 300 ms wait.
      Frames(12);
      EXPECT_TRUE(IsOpen(UIFormName::Canvas_FailUI)) << "home 300 ms after the close";
      Frames(10);
    } else {
      EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), 0u);
    }
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_FailUI));
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
    EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
    EXPECT_FALSE(PlayerDataManger::Instance().HadFile);
    EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), c.level) << "the lost level is played again";
    auto cashOutAsked = [&] { return IsOpen(UIFormName::Canvas_CashOut); };
    // The cash-out screen follows half a second after home. Without an advertisement home is
    // already open after the tap, so 20 frames are too few and 35 are enough.
    Frames(20);
    EXPECT_FALSE(cashOutAsked()) << "not before half a second";
    Frames(15);
    EXPECT_EQ(cashOutAsked(), c.buyUser);
    for (const char* path : {UIFormName::Canvas_MainUI, UIFormName::Canvas_CashOut})
      CUIManager::Instance()->CloseForm(path);
    Frames(3);
  }
}

// Both screens over a lost level, written beside the test program for a look.
TEST_F(FailUItrlTest, DrawsBothScreensOverTheLostLevel) {
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  // The renderer draws into a target that lives on this test's stack, so it has to be detached
  // again before the test returns.
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Install();
  ASSERT_NE(LoseLevel(), nullptr);
  // Forty frames are past the half second after which the cover darkens, so the picture shows the
  // final state.
  Frames(40);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "fail_screen.png");
  // The lose screen goes first, so that the second picture shows the prop screen directly over the
  // level.
  CUIManager::Instance()->CloseForm(UIFormName::Canvas_FailUI);
  GetItemCtrl::OpenFor(1);
  Frames(3);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "getitem_screen.png");
  engine::UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
