/*
 * Opens a play level, puts stars and gold into the shared PlayerDataManger, opens the win screen
 * over it and checks what follows frame by frame. Time moves just when a test runs frames, so the
 * checks sit shortly before and after each expected moment. Stars show one by one, then land on
 * the progress bar, whose count is kept in Preferences; the buttons appear after that, so a test
 * that taps one must first run UntilStarsLanded. Saved progress and player flags are set before
 * the step that depends on them.
 */
#include "game/screens/SuccessUICtrle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/WinScreenFixture.h"

using engine::Preferences;

namespace {

constexpr const char* kWin = "UIRoot/Canvas_SuccessUI/Bg/";

class SuccessUICtrleTest : public wintest::WinScreenTest {};

// Opening the screen already moves GameLevel from 7 to 8, while the analytics remark still carries
// 7, the level that was won. WinLevel clears the recorded events just before opening the form, so
// the remark list holds nothing from the play screen's own start.
TEST_F(SuccessUICtrleTest, OpeningAdvancesTheLevelReportsTheWinAndCountsUpTheGold) {
  SuccessUICtrle* win = WinLevel(7, 0, 40);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 8);
  EXPECT_EQ(Remarks("show_gamewin"), std::vector<std::string>{"7"});
  EXPECT_EQ(Played("gamewin"), 1);
  EXPECT_FALSE(win->NextBtn->activeSelf());
  EXPECT_FALSE(win->CloseBtn->activeSelf());

  // Fifteen frames are a quarter of a second and fall inside the count; the 16 after them make 31,
  // just past half a second, when the label must show the full 40 and the pending gold must be
  // zero.
  Frames(15);
  const int halfway = std::stoi(win->GoldText->text());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 40);
  EXPECT_EQ(PlayerDataManger::Instance().LevelGetGolde, 40) << "the level's gold stays until the count ends";
  Frames(16);
  EXPECT_EQ(win->GoldText->text(), "40");
  EXPECT_EQ(PlayerDataManger::Instance().LevelGetGolde, 0);
}

TEST_F(SuccessUICtrleTest, ALevelWithoutGoldShowsZero) {
  SuccessUICtrle* win = WinLevel(2);
  ASSERT_NE(win, nullptr);
  Frames(40);
  EXPECT_EQ(win->GoldText->text(), "0");
}

TEST_F(SuccessUICtrleTest, StarsAppearAtOneSecondThenEveryHalfSecondEachWithItsSound) {
  SuccessUICtrle* win = WinLevel(3);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->starList.size(), 3u);
  const char* tones[] = {"star1", "star2", "star3"};
  // FramesForMs rounds up to whole frames: 950 gives 57 and 100 gives 6, so the first star is
  // checked at frame 63. Each round adds 6 and 24 frames, half a second, which keeps the later
  // checks the same distance past their star.
  FramesForMs(950);
  EXPECT_EQ(wintest::ActiveCount(win->starList), 0);
  for (int k = 1; k <= 3; ++k) {
    FramesForMs(100);
    EXPECT_EQ(wintest::ActiveCount(win->starList), k) << "after star " << k;
    EXPECT_EQ(Played(tones[k - 1]), 1) << tones[k - 1];
    FramesForMs(400);
  }
  EXPECT_FALSE(win->NextBtn->activeSelf()) << "the buttons wait for the stars to land";
}

// Stars earned, where the progress stands before and after, and whether the box opens.
struct StarCase {
  int wonLevel;
  int levelStar;
  int progressBefore;
  size_t earned;
  int progressAfter;
  int barAfter;  // a box opening leaves the bar full until it is next shown
  bool boxOpens;
};

class WinStarProgressTest : public SuccessUICtrleTest, public ::testing::WithParamInterface<StarCase> {};

// Each star adds one to the saved count, and reaching five opens the box and takes five off. With
// 3 saved and 3 earned, the sum 6 opens the box and leaves 1; with 4 saved and 1 earned, 0 is
// saved while the bar still reads 5/5.
TEST_P(WinStarProgressTest, LandedStarsFillTheBarAndFiveOpenTheBox) {
  const StarCase c = GetParam();
  // The saved count must be written before WinLevel, because the label is compared with it as soon
  // as the screen is open.
  Preferences::SetInt(KeyName::prossStarNumber, c.progressBefore);
  SuccessUICtrle* win = WinLevel(c.wonLevel, c.levelStar);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->starList.size(), c.earned);
  EXPECT_EQ(win->prossText->text(), std::to_string(c.progressBefore) + "/5");
  UntilStarsLanded();
  EXPECT_EQ(Preferences::GetInt(KeyName::prossStarNumber), c.progressAfter);
  EXPECT_EQ(IsOpen(UIFormName::Canvas_BoxUI), c.boxOpens);
  EXPECT_EQ(wintest::ActiveCount(win->starList), 0) << "landed stars are hidden";
  EXPECT_TRUE(win->NextBtn->activeSelf());
  EXPECT_TRUE(win->CloseBtn->activeSelf());
  EXPECT_EQ(win->prossText->text(), std::to_string(c.barAfter) + "/5");
  EXPECT_FLOAT_EQ(win->pross->fillAmount(), std::min(c.barAfter / 5.f, 1.f));
}

INSTANTIATE_TEST_SUITE_P(Stars, WinStarProgressTest,
                         ::testing::Values(StarCase{3, 0, 0, 3, 3, 3, false},  // early levels always give three
                                           StarCase{7, 0, 2, 0, 2, 2, false},  // a starless win moves nothing
                                           StarCase{7, 2, 0, 2, 2, 2, false},
                                           StarCase{8, 3, 3, 3, 1, 1, true},   // the surplus star carries over
                                           StarCase{9, 1, 4, 1, 0, 5, true}));

// With no stars to wait for, the buttons are still hidden at frame 57 and visible at frame 63, on
// either side of one second.
TEST_F(SuccessUICtrleTest, AStarlessWinShowsTheButtonsAfterOneSecond) {
  SuccessUICtrle* win = WinLevel(7, 0);
  ASSERT_NE(win, nullptr);
  FramesForMs(950);
  EXPECT_FALSE(win->NextBtn->activeSelf());
  FramesForMs(100);
  EXPECT_TRUE(win->NextBtn->activeSelf());
  EXPECT_TRUE(win->CloseBtn->activeSelf());
}

TEST_F(SuccessUICtrleTest, NextBuildsTheNextLevelOnTheSamePlayScreen) {
  gametest::GameTest::EventLog events;
  // Listening starts before the level is opened, so the single PlayReset expected at the end
  // covers the whole test, including the start of level 4.
  events.Listen(KeyName::PlayReset);
  SuccessUICtrle* win = WinLevel(4);
  ASSERT_NE(win, nullptr);
  PlayCtrl* play = UI()->GetForm<PlayCtrl>(UIFormName::Canvas_Play);
  // Read after WinLevel, so that a dialog shown earlier is not counted as one caused by the tap.
  const int ratesBefore = host::SimulatedHost::Get().counters().rateDialogs;
  UntilStarsLanded();
  ASSERT_TRUE(TapPath(std::string(kWin) + "NextBtn"));
  Frames(75);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI));
  EXPECT_EQ(UI()->GetForm<PlayCtrl>(UIFormName::Canvas_Play), play) << "the play screen is not reopened";
  EXPECT_FALSE(BoardTiles().empty());
  // The win screen had already raised the level from 4 to 5 when it opened; Next must not raise it
  // a second time.
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 5);
  EXPECT_EQ(events.heard.size(), 1u);
  EXPECT_EQ(Remarks("show_gameplay"), std::vector<std::string>{"5"});
  EXPECT_EQ(host::SimulatedHost::Get().counters().rateDialogs, ratesBefore + 1) << "level 5 asks for a rating";
  EXPECT_GE(Played("btn_click"), 1);
}

class WinHomeTest : public SuccessUICtrleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WinHomeTest, HomeClosesPlayAndOpensTheCashOutHalfASecondLaterOnlyForEligiblePlayers) {
  const bool eligible = GetParam();
  PlayerDataManger::Instance().IsBuyUser = eligible;
  ASSERT_NE(WinLevel(2), nullptr);
  UntilStarsLanded();
  ASSERT_TRUE(TapPath(std::string(kWin) + "CloseBtn"));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
  // The tap ran 1 frame, the lines above 2, and 420 ms adds 26, making 29, one short of half a
  // second. The next 6 frames pass it. The first check holds for both kinds of player; the second
  // depends on the flag.
  FramesForMs(420);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_CashOut));
  FramesForMs(100);
  EXPECT_EQ(IsOpen(UIFormName::Canvas_CashOut), eligible);
}

INSTANTIATE_TEST_SUITE_P(Eligibility, WinHomeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Eligible" : "NotEligible"; });

}  // namespace

namespace {

TEST_F(SuccessUICtrleTest, DrawnWithTwoStarsShownAndTheFlightEndingOnTheBar) {
  // One saved star plus three earned makes 4, below the five that would open the reward box over
  // this screen.
  Preferences::SetInt(KeyName::prossStarNumber, 1);
  SuccessUICtrle* win = WinLevel(9, 3, 25);
  ASSERT_NE(win, nullptr);
  // 1600 ms is 96 frames, between the second star at 1.5 seconds and the third at 2, so the
  // picture shows two.
  FramesForMs(1600);
  ASSERT_TRUE(Shoot("win_screen.png"));
  EXPECT_EQ(wintest::ActiveCount(win->starList), 2);
  // Taken after Shoot, which sets the screen to 750 by 1334, so the bar's position and the landed
  // star's are read at the same screen size.
  const engine::Vector3 bar = win->flyPos->transform()->position();
  UntilStarsLanded();
  const engine::Vector3 landed = win->Star1->transform()->position();
  EXPECT_NEAR(landed.x, bar.x, 1e-3f);
  EXPECT_NEAR(landed.y, bar.y, 1e-3f);
  EXPECT_NEAR(win->Star1->transform()->localScale().x, 0.5f, 1e-3f);
}

}  // namespace
