/*
 * Drives the pause screen by taps on the real play screen and steps frames to see what follows.
 * The fixture opens a level, clears the goals banner and taps the pause button; each test then
 * taps one of the pause screen's buttons and checks which forms are open and whether the level
 * clock is stopped. Player state lives in the PlayerDataManger singleton, which the fixture sets
 * before each test and puts back afterwards. Advertisement tests set the simulated host's answer
 * policy before tapping home, because the delay counts in frames.
 */
#include "game/screens/PauseCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/KeyName.h"
#include "game/SceneAndTheme.h"
#include "game/PlayFixture.h"
#include "game/screens/DescriptionUICtrl.h"
#include "host/SimulatedHost.h"

namespace {

constexpr const char* kPause = "UIRoot/Canvas_Pause/Bg/";

class PauseCtrlTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine::Preferences::SetInt("FirstGuide", 1);  // the task-level guide would cover the pause button
    PlayerDataManger::Instance().IsBuyUser = false;
    PlayerDataManger::useSuperSdk = true;
  }
  // The singleton outlives the fixture, and some tests end with the pause screen still up and
  // isStopTime true, so the clock flag is cleared here for the next test.
  void TearDown() override {
    PlayerDataManger::Instance().IsBuyUser = true;
    PlayerDataManger::Instance().isStopTime = false;
    PlayTest::TearDown();
  }
  CUIManager* UI() { return CUIManager::Instance(); }
  // A form can still be returned by the manager while it is closing, so being found is not enough;
  // both closing flags must be false too.
  bool IsOpen(const char* path) {
    CUIForm* f = UI()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  // Play on a level, then the pause screen from the play screen's own button.
  PauseCtrl* PauseOn(int level) {
    PlayCtrl* play = OpenPlay(level);
    // PauseOn returns a value, so it cannot use ASSERT macros; callers must check the returned
    // pointer for null themselves.
    EXPECT_NE(play, nullptr);
    // Task levels greet with their goals first; that banner is not what these tests look at.
    UI()->CloseForm(UIFormName::Canvas_TargetBanner);
    Frames(2);
    EXPECT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_Play/Bg/TopRoot/PauseBtn"));
    Frames(2);
    PauseCtrl* pause = UI()->GetForm<PauseCtrl>(UIFormName::Canvas_Pause);
    EXPECT_NE(pause, nullptr);
    return pause;
  }
  void Tap(const std::string& child) {
    // A failed ASSERT here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(engine::InputInjector::TapObject(kPause + child)) << child;
    Frames(1);
  }
  // Converts at 60 frames a second with integer division: 250 ms gives 15 frames, 100 ms gives 6.
  void FramesForMs(int ms) { Frames(ms * 60 / 1000); }
  // Lists answered advertisements only, so the result stays empty while one is still showing.
  std::vector<std::string> AdEntrances() {
    std::vector<std::string> out;
    for (const auto& r : host::SimulatedHost::Get().ads().answered()) out.push_back(r.info.entrance);
    return out;
  }
};

TEST_F(PauseCtrlTest, OpensOverPlayWithTheClockStoppedAndTheLevelInTheTitle) {
  PauseCtrl* pause = PauseOn(4);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
  ASSERT_TRUE(pause->PauseTillTexet);
  EXPECT_EQ(pause->PauseTillTexet->text(), "Level 4");
  ASSERT_TRUE(pause->gantanRoot);
  EXPECT_EQ(pause->gantanRoot->activeSelf(), SceneAndTheme::Instance().HadNewThemeLocke());
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play)) << "play stays below";
}

// Whichever way the pause screen closes, the level clock runs again.
TEST_F(PauseCtrlTest, EveryClosingButtonLetsTheClockRunAgain) {
  for (const char* button : {"Continue", "Again", "ThemeBtn", "ReturnMain"}) {
    SCOPED_TRACE(button);
    // After a button that goes home, play is gone and the main screen is up; it is closed so the
    // round can start from play again.
    if (!IsOpen(UIFormName::Canvas_Play)) UI()->CloseForm(UIFormName::Canvas_MainUI);
    ASSERT_NE(PauseOn(3), nullptr);
    // Without this check the later EXPECT_FALSE would also pass if the clock had never stopped.
    ASSERT_TRUE(PlayerDataManger::Instance().isStopTime);
    Tap(button);
    Frames(2);
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_Pause));
    EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
    // ThemeBtn puts the chooser in place of the pause screen, so it is removed before the next
    // round needs the pause button.
    UI()->CloseForm(UIFormName::Canvas_SceneChangeUI);
    Frames(2);
  }
}

TEST_F(PauseCtrlTest, HowToPlayOpensAboveAndThePauseStays) {
  ASSERT_NE(PauseOn(3), nullptr);
  Tap("Description");
  Frames(1);
  EXPECT_NE(UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI), nullptr);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Pause));
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
}

// Level 5 is the last level without an advertisement on the way home; the next test covers level
// 6.
TEST_F(PauseCtrlTest, HomeOnLevelFiveGoesAtOnceWithoutAnAdvertisement) {
  ASSERT_NE(PauseOn(5), nullptr);
  Tap("ReturnMain");
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Pause));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
  EXPECT_TRUE(AdEntrances().empty());
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 5) << "the level is left, not lost or won";
}

TEST_F(PauseCtrlTest, HomeOnLevelSixWaitsForTheAdvertisementThenGoesAfter300Ms) {
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::AfterFrames(host::AdPolicy::Answer::NoReward, 30));
  ASSERT_NE(PauseOn(6), nullptr);
  Tap("ReturnMain");
  // Tap has already run one frame, so 21 have passed here and 33 after the next wait, on either
  // side of the 30 the policy sets.
  Frames(20);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Pause)) << "the pause screen stays while the advertisement shows";
  EXPECT_TRUE(AdEntrances().empty());
  Frames(12);  // the host answers
  ASSERT_EQ(AdEntrances(), std::vector<std::string>{"pauseHome_AD"});
  // The delay is bracketed: 15 frames after the answer was seen play is still open, 6 more and it
  // is gone.
  FramesForMs(250);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
  FramesForMs(100);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Pause));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
}

TEST_F(PauseCtrlTest, WithoutTheHostsAnswerThePauseScreenStays) {
  // Only about 121 frames run in this test, so an answer due after 100000 never comes.
  host::SimulatedHost::Get().ads().SetPolicy(host::AdPolicy::AfterFrames(host::AdPolicy::Answer::NoFill, 100000));
  ASSERT_NE(PauseOn(8), nullptr);
  Tap("ReturnMain");
  Frames(120);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Pause));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
}

TEST_F(PauseCtrlTest, APayingPlayerGetsTheCashOutHalfASecondAfterHome) {
  PlayerDataManger::Instance().IsBuyUser = true;
  ASSERT_NE(PauseOn(5), nullptr);
  Tap("ReturnMain");
  auto cashOutAsked = [&] { return IsOpen(UIFormName::Canvas_CashOut); };
  // With Tap's own frame this makes 28 frames, just short of the 30 in half a second; the 6 below
  // pass it.
  FramesForMs(450);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
  EXPECT_FALSE(cashOutAsked());
  FramesForMs(100);
  EXPECT_TRUE(cashOutAsked());
}

TEST_F(PauseCtrlTest, AgainRebuildsTheSameLevelAndKeepsTheSavedLevel) {
  gametest::GameTest::EventLog events;
  // Listening starts before the level opens, so the single event counted at the end also shows
  // that opening a level raises none.
  events.Listen(KeyName::PlayReset);
  ASSERT_NE(OpenPlay(5), nullptr);
  const size_t tiles = BoardTiles().size();
  ASSERT_GT(tiles, 0u);
  for (ItemCtrl* tile : BoardTiles())
    if (!tile->ItemImageMask->activeSelf()) {
      TapTile(tile);  // one tile off the board into the tray
      break;
    }
  Frames(30);
  // The tray must hold a tile first, or finding it empty after the restart would prove nothing.
  ASSERT_EQ(TrayKinds().size(), 1u);
  // PauseOn would open the level anew and lose the tile in the tray, so the button is tapped
  // directly.
  ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_Play/Bg/TopRoot/PauseBtn"));
  Frames(2);
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_Pause));
  // Opening level 5 has asked for a rating already; forget that to see the restart ask.
  engine::Preferences::SetInt("firstLeve5", 0);
  const int ratesBefore = host::SimulatedHost::Get().counters().rateDialogs;
  Tap("Again");
  Frames(75);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Pause));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_EQ(BoardTiles().size(), tiles) << "the board is built anew from the same level file";
  EXPECT_TRUE(TrayKinds().empty());
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 5);
  EXPECT_EQ(events.heard.size(), 1u);
  EXPECT_EQ(host::SimulatedHost::Get().counters().rateDialogs, ratesBefore + 1) << "level 5 asks for a rating";

  ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_Play/Bg/TopRoot/PauseBtn"));
  Frames(2);
  // The preference is not cleared this time, so the second restart must leave the dialog count
  // unchanged.
  Tap("Again");
  Frames(5);
  EXPECT_EQ(host::SimulatedHost::Get().counters().rateDialogs, ratesBefore + 1) << "once per level number";
}

}  // namespace
