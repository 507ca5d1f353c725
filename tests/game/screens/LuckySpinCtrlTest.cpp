/*
 * Checks the lucky spin screen over a running level: when its buttons appear, what a spin grants,
 * and how closing it lets the level go on. OpenOverPlay writes a level, clears the mark of a used
 * spin and opens the screen; the tests then tap, let time pass and read two saved values, the
 * number of chances and the level that used its spin. A granted spin changes both together, while
 * a plain dismiss changes neither. Two delays shape the waits: the dismiss button shows after one
 * second, and a chance is granted 0.3 s after the reward. The level clock stands still while the
 * screen is open.
 */
#include "game/screens/LuckySpinCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CTimerManager.h"
#include "game/screens/WinScreenFixture.h"
#include "rewards/phone/PhoneModuieData.h"
#include "support/RefusedWrite.h"

namespace {

using host::AdPolicy;

constexpr const char* kSpin = "UIRoot/Canvas_LuckySpin/Bg/";

class LuckySpinCtrlTest : public wintest::WinScreenTest {
 protected:
  void SetUp() override {
    WinScreenTest::SetUp();
    PhoneModuieData::Instance().set_AllLotteryNumber(0);
    PlayerDataManger::Instance().isStopTime = false;
  }
  void TearDown() override {
    PlayerDataManger::Instance().isStopTime = false;
    PlayerDataManger::useSuperSdk = true;
    WinScreenTest::TearDown();
  }
  // The lucky spin over a running level that its spin triple did not empty; the spin was never
  // taken before.
  LuckySpinCtrl* OpenOverPlay(int level) {
    // The nine-tile row keeps the board from being empty, so closing the spin returns to the level
    // and not to the win screen.
    WriteLevel(level, {Row(9)});
    engine::Preferences::SetInt(KeyName::luckySpinHadUse, 0);
    EXPECT_NE(OpenPlay(level), nullptr);
    // Opening the level reports events of its own. Clearing them here leaves those of the lucky
    // spin for the counts below.
    host::SimulatedHost::Get().analytics().ClearRecorded();
    LuckySpinCtrl::OpenFor(false);
    Frames(1);
    return UI()->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin);
  }
  int Chances() const { return PhoneModuieData::Instance().AllLotteryNumber(); }
  // Holds the number of the level whose spin was taken, with 0 for none, so it is compared with a
  // level and not with true.
  int SpinUsedOn() const { return engine::Preferences::GetInt(KeyName::luckySpinHadUse); }
  // Closes the win screen too, since some tests end there. The frames at the end let all the
  // closes finish before another round opens the same forms.
  void ClosePlay() {
    UI()->CloseForm(UIFormName::Canvas_LuckySpin);
    UI()->CloseForm(UIFormName::Canvas_SuccessUI);
    UI()->CloseForm(UIFormName::Canvas_Play);
    Frames(3);
  }
};

TEST_F(LuckySpinCtrlTest, StopsTheLevelClockAndOffersNoThanksOnlyAfterOneSecond) {
  LuckySpinCtrl* spin = OpenOverPlay(3);
  ASSERT_NE(spin, nullptr);
  ASSERT_TRUE(spin->SpinBtn && spin->NothanksBtn);
  PlayCtrl* play = UI()->GetForm<PlayCtrl>(UIFormName::Canvas_Play);
  // The clock value is taken just after the screen opened and compared some three seconds later,
  // so a clock still running would show.
  const int clock = play->Timer.RecoveryTime;
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
  EXPECT_EQ(Remarks("show_lottery_spin").size(), 1u);
  EXPECT_EQ(Played("lottery_appear"), 1);
  // 900 ms is short of the one second and the 200 ms below pass it. The tap in between must be
  // refused, not just lead nowhere.
  FramesForMs(900);
  EXPECT_FALSE(spin->NothanksBtn->activeSelf());
  EXPECT_FALSE(TapPath(std::string(kSpin) + "Nothanks")) << "a hidden button takes no tap";
  FramesForMs(200);
  EXPECT_TRUE(spin->NothanksBtn->activeSelf());
  FramesForMs(2000);
  EXPECT_EQ(play->Timer.RecoveryTime, clock) << "the level clock stands still under the lucky spin";

  EXPECT_TRUE(TapPath(std::string(kSpin) + "Nothanks"));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_LuckySpin));
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  EXPECT_EQ(Chances(), 0);
  // The level keeps its spin after a dismiss, because the mark is written by a taken spin alone.
  EXPECT_EQ(SpinUsedOn(), 0) << "a dismiss writes nothing";
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI)) << "the board still holds tiles";
  ClosePlay();
}

TEST_F(LuckySpinCtrlTest, ClosingBeforeTheRevealTakesTheRevealTimerAlong) {
  LuckySpinCtrl* spin = OpenOverPlay(3);
  ASSERT_NE(spin, nullptr);
  // The screen keeps the number of the timer that will reveal its dismiss button. It is read
  // before the close, because the screen may be gone afterwards.
  const int reveal = spin->timeIndex;
  ASSERT_NE(CTimerManager::Instance()->GetTimer(reveal), nullptr);
  FramesForMs(500);
  UI()->CloseForm(UIFormName::Canvas_LuckySpin);
  auto timer = CTimerManager::Instance()->GetTimer(reveal);
  // Either a removed timer or a finished one will do, as neither can fire into the closed screen.
  EXPECT_TRUE(!timer || timer->IsFinished());
  FramesForMs(1000);  // nothing fires into the gone screen
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_LuckySpin));
  ClosePlay();
}

TEST_F(LuckySpinCtrlTest, TheSpinGrantsAChanceThreeTenthsOfASecondAfterAReward) {
  struct Case {
    const char* name;
    bool host;
    AdPolicy::Answer answer;
    bool granted;
  };
  const Case cases[] = {
      {"rewarded", true, AdPolicy::Answer::Reward, true},
      {"closed early", true, AdPolicy::Answer::NoReward, false},
      {"nothing to show", true, AdPolicy::Answer::NoFill, false},
      {"no host advertisements", false, AdPolicy::Answer::NoFill, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataManger::useSuperSdk = c.host;
    auto& ads = host::SimulatedHost::Get().ads();
    ads.Reset();
    ads.SetPolicy(AdPolicy::Now(c.answer));
    // Starting from 2 shows that a grant adds one to the chances already there: 3 after a grant,
    // still 2 without one.
    PhoneModuieData::Instance().set_AllLotteryNumber(2);
    LuckySpinCtrl* spin = OpenOverPlay(4);
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(TapPath(std::string(kSpin) + "SpinBtn"));
    EXPECT_EQ(ads.requestCount(), c.host ? 1u : 0u);
    // 200 ms after the tap is inside the 0.3 s wait and 400 ms is past it. The wait applies
    // without the host as well.
    FramesForMs(200);
    EXPECT_EQ(Chances(), 2) << "nothing before 0.3 s";
    if (c.host) {
      ASSERT_EQ(ads.answered().size(), 1u);
      EXPECT_EQ(ads.answered()[0].info.entrance, "reward_addSpin");
      EXPECT_TRUE(ads.answered()[0].info.rewarded);
    }
    FramesForMs(200);
    EXPECT_EQ(Chances(), c.granted ? 3 : 2);
    EXPECT_EQ(SpinUsedOn(), c.granted ? 4 : 0) << "a taken spin marks the level";
    EXPECT_EQ(IsOpen(UIFormName::Canvas_LuckySpin), !c.granted);
    PlayCtrl* play = UI()->GetForm<PlayCtrl>(UIFormName::Canvas_Play);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->phonoFlyGo->gameObject()->activeSelf(), c.granted) << "the chance flies to the phone button";
    if (!c.granted) {
      EXPECT_FALSE(spin->watching) << "the spin button works again";
      // Without a grant the screen stays open, so the level clock must stay held as well.
      EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
    } else {
      EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
    }
    EXPECT_EQ(Remarks("click_addspin").size(), 1u);
    ClosePlay();
  }
}

// The chance and the level that used the spin land together: when the mark cannot be saved, the
// chance is not kept either, so the level offers its spin again instead of paying twice.
TEST_F(LuckySpinCtrlTest, AChanceThatCannotBeSavedWithItsLevelIsNotKept) {
  // Without the host the tap leads straight to the grant, so the outcome depends on saving alone.
  PlayerDataManger::useSuperSdk = false;
  PhoneModuieData::Instance().set_AllLotteryNumber(2);
  ASSERT_NE(OpenOverPlay(4), nullptr);
  // This has to follow OpenOverPlay, which writes the same key to clear the mark.
  testsupport::RefuseWritesOf(KeyName::luckySpinHadUse);
  ASSERT_TRUE(TapPath(std::string(kSpin) + "SpinBtn"));
  FramesForMs(400);
  EXPECT_EQ(Chances(), 2);
  EXPECT_EQ(SpinUsedOn(), 0);
  ClosePlay();
}

TEST_F(LuckySpinCtrlTest, PressesWhileTheAdvertisementRunsOnlyClick) {
  auto& ads = host::SimulatedHost::Get().ads();
  // The first advertisement is open for ten frames, long enough for the second press to find it
  // pending.
  ads.SetPolicy(AdPolicy::AfterFrames(AdPolicy::Answer::Reward, 10));
  LuckySpinCtrl* spin = OpenOverPlay(3);
  ASSERT_NE(spin, nullptr);
  TapPath(std::string(kSpin) + "SpinBtn");
  TapPath(std::string(kSpin) + "SpinBtn");
  EXPECT_TRUE(spin->watching);
  EXPECT_EQ(ads.requestCount(), 1u);
  // Both presses make their sound and are reported, but a single request goes out.
  EXPECT_EQ(Remarks("click_addspin").size(), 2u);
  EXPECT_EQ(Played("btn_click"), 2);
  // The advertisement takes about 170 ms and the grant another 300, so 800 ms would also show a
  // second grant.
  FramesForMs(800);
  EXPECT_EQ(Chances(), 1) << "one advertisement, one chance";
  ClosePlay();
}

// The reward of an advertisement already watched waits 0.3 s on the screen; a dismiss in that
// wait must not throw it away.
TEST_F(LuckySpinCtrlTest, AChanceEarnedJustBeforeADismissIsStillGranted) {
  LuckySpinCtrl* spin = OpenOverPlay(5);
  ASSERT_NE(spin, nullptr);
  // The dismiss button must be visible before the spin is tapped, since both taps have to fall
  // within the 0.3 s wait.
  FramesForMs(1100);
  ASSERT_TRUE(TapPath(std::string(kSpin) + "SpinBtn"));
  FramesForMs(100);
  ASSERT_EQ(Chances(), 0);
  ASSERT_TRUE(TapPath(std::string(kSpin) + "Nothanks"));
  // The chance is there right after the dismiss tap, so closing the screen pays it out instead of
  // leaving it to the delayed grant.
  EXPECT_EQ(Chances(), 1);
  EXPECT_EQ(SpinUsedOn(), 5);
  // By now the 0.3 s have long passed, so a delayed grant that still fired would make it 2.
  FramesForMs(1000);
  EXPECT_EQ(Chances(), 1) << "granted once";
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_LuckySpin));
  ClosePlay();
}

// A spin triple that empties a level without tasks: the lucky spin decides the level as it
// closes, by either button; taking the spin writes the level the win has already advanced to.
TEST_F(LuckySpinCtrlTest, AnEmptiedBoardIsWonWhenTheLuckySpinCloses) {
  struct Case {
    const char* button;
    int chances;
    int spinUsedOn;
  };
  // The board is level 2 and the win raises it to 3, so a taken spin is marked on 3 and the next
  // level will not offer one.
  for (const Case& c : {Case{"Nothanks", 0, 0}, Case{"SpinBtn", 1, 3}}) {
    SCOPED_TRACE(c.button);
    // Three tiles make exactly one triple. With the spin not yet used they are dealt as the spin
    // kind, so the last match both empties the board and brings up the lucky spin.
    WriteLevel(2, {Row(3)});
    engine::Preferences::SetInt(KeyName::luckySpinHadUse, 0);
    PhoneModuieData::Instance().set_AllLotteryNumber(0);
    OpenPlay(2);
    auto tiles = BoardTiles();
    ASSERT_EQ(tiles.size(), 3u);
    ASSERT_EQ(tiles[0]->ID, rules::kKindSpin);
    for (ItemCtrl* t : tiles) TapTile(t);
    UntilTrayEmpty();
    // Long enough for the lucky spin to appear and then show its dismiss button, which the first
    // round taps.
    FramesForMs(1500);
    LuckySpinCtrl* spin = UI()->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->lastIsPhone);
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI)) << "the win waits for the lucky spin";
    EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 2);
    ASSERT_TRUE(TapPath(std::string(kSpin) + c.button));
    // Covers the 0.3 s before the grant in the round that takes the spin. The dismiss round does
    // not need the wait.
    FramesForMs(400);
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_LuckySpin));
    EXPECT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI));
    EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 3);
    EXPECT_EQ(Chances(), c.chances);
    EXPECT_EQ(SpinUsedOn(), c.spinUsedOn);
    ClosePlay();
  }
}

// Both screens over a level in a left-to-right, a right-to-left and a CJK language, written beside
// the test program for a look.
TEST_F(LuckySpinCtrlTest, DrawsBothScreensInThreeScripts) {
  PlayerDataManger::Instance().set_MoneyNumber(12.5f);
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    // The language is set before either screen opens, so both are built in it.
    PhoneModuieData::Instance().language = language;
    ASSERT_NE(OpenOverPlay(3), nullptr);
    // Past one second, so that the dismiss button is in the picture.
    FramesForMs(1100);
    EXPECT_TRUE(Shoot(std::string("lucky_spin_") + language + ".png"));
    UI()->CloseForm(UIFormName::Canvas_LuckySpin);
    UI()->OpenForm(UIFormName::Canvas_CashOut, false, true, false);
    Frames(3);
    EXPECT_TRUE(Shoot(std::string("cash_out_") + language + ".png"));
    UI()->CloseForm(UIFormName::Canvas_CashOut);
    ClosePlay();
  }
  // The phone data is a singleton, so the language would carry over into the next test.
  PhoneModuieData::Instance().language = "English";
}

}  // namespace
