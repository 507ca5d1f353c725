/*
 * Checks the loading bar from its first frame to the screen that follows it. The bar runs for
 * three seconds, 180 frames, and its end saves a flag, starts the music and closes the screen. The
 * saved flag decides where the player goes: with 0 the home screen is skipped, with 1 it opens.
 * The first test therefore runs two starts in a row on the same saved state, and the second
 * destroys the screen halfway.
 */
#include "game/screens/LoadingCtrl.h"

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/UIFormName.h"
#include "game/screens/ScreenFixture.h"

using engine::Preferences;

namespace {

class LoadingCtrlTest : public gametest::ScreenTest {
 protected:
  // The check does not stop the test here, because a fatal assertion cannot be used in a function
  // that returns a value.
  LoadingCtrl* OpenLoading() {
    ui->OpenForm(UIFormName::Canvas_Loading, false, true, false);
    LoadingCtrl* loading = ui->GetForm<LoadingCtrl>(UIFormName::Canvas_Loading);
    EXPECT_NE(loading, nullptr);
    return loading;
  }
  float FillX(LoadingCtrl* l) { return l->prossImage->anchoredPosition().x; }
  const std::string& Percent(LoadingCtrl* l) { return l->ProssText->text(); }
};

TEST_F(LoadingCtrlTest, FirstStartGoesStraightToPlayAfterThreeSecondsAndLaterStartsGoHome) {
  LoadingCtrl* loading = OpenLoading();
  ASSERT_TRUE(loading->prossImage && loading->ProssText) << "the template has every child the screen looks up";
  EXPECT_EQ(Analytics(), std::vector<std::string>{"show_gameloading_page"});
  EXPECT_FLOAT_EQ(loading->moveTime, 3.f);
  // The bar is moved rather than stretched: its x goes from -250 to 237 and is strictly between
  // the two halfway through.
  EXPECT_NEAR(FillX(loading), -250.f, 0.5f);

  Run(90);  // 1.5 s since the screen opened
  EXPECT_GT(FillX(loading), -250.f);
  EXPECT_LT(FillX(loading), 237.f);
  // The conversion stops at the percent sign, so "50%" would give 50.
  const int midway = std::stoi(Percent(loading));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  EXPECT_EQ(Preferences::GetInt(LoadingCtrl::FirstEndGameShowPlay), 0);
  EXPECT_TRUE(silent->played().empty()) << "the music waits for the end of the bar";

  // The screen closes in the frame the bar completes, but the object lives a little longer. The
  // handle proves that before the text and position are read through the plain pointer.
  engine::Handle<LoadingCtrl> h(loading);
  Run(90);  // 3 s: the bar completes in this frame
  ASSERT_TRUE(h.alive());
  EXPECT_EQ(Percent(loading), "100%");
  EXPECT_FLOAT_EQ(FillX(loading), 237.f);
  EXPECT_EQ(Preferences::GetInt(LoadingCtrl::FirstEndGameShowPlay), 1);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Loading));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_MainUI)) << "the very first start skips the home screen";
  AudioManager& audio = AudioManager::Instance();
  ASSERT_TRUE(audio.source_2->clip());
  EXPECT_EQ(audio.mLastClip, audio.source_2->clip()) << "the first music goes to the second channel";

  // A second start with the same saved state ends on the home screen.
  Run(2);
  EXPECT_FALSE(h.alive()) << "the loading screen is gone once its close is done";
  loading = OpenLoading();
  Run(180);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
  EXPECT_EQ(Preferences::GetInt(LoadingCtrl::FirstEndGameShowPlay), 1);
}

TEST_F(LoadingCtrlTest, ALoadingScreenTornDownEarlyNeverFinishes) {
  LoadingCtrl* loading = OpenLoading();
  Run(60);
  engine::Handle<LoadingCtrl> h(loading);
  engine::Object::Destroy(loading->gameObject());
  // Together with the 60 frames before, this is well past the 180 the bar would need, so a finish
  // that outlived the object would show.
  Run(200);
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(Preferences::GetInt(LoadingCtrl::FirstEndGameShowPlay), 0);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_MainUI));
}

}  // namespace
