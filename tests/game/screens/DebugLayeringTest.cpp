// The debug overlay stands above every game screen but below the log console and the debug test
// form, so its widget never covers their lines and buttons, whichever order they open in.
#include <gtest/gtest.h>

#include <string>

#include "game/UIFormName.h"
#include "game/screens/ScreenFixture.h"
#include "uiframework/CUIForm.h"

namespace {

class DebugLayeringTest : public gametest::ScreenTest {
 protected:
  int Order(const char* path) {
    CUIForm* f = ui->GetForm(path);
    EXPECT_NE(f, nullptr) << path;
    return f ? f->GetSortingOrder() : 0;
  }
  void OpenForm(const char* path, bool camera) {
    ui->OpenForm(path, false, camera, false);
    Run(1);
  }
};

TEST_F(DebugLayeringTest, TheOverlayLiesBelowTheConsoleAndTheTestFormAndAboveTheGame) {
  // As the first state opens them: the console's form, then the overlay; the home screen after.
  OpenForm(UIFormName::Canvas_Log, false);
  OpenForm(UIFormName::Canvas_Debug, true);
  OpenForm(UIFormName::Canvas_MainUI, true);
  OpenForm(UIFormName::Canvas_Setting, true);
  EXPECT_GT(Order(UIFormName::Canvas_Debug), Order(UIFormName::Canvas_MainUI));
  EXPECT_GT(Order(UIFormName::Canvas_Debug), Order(UIFormName::Canvas_Setting));
  EXPECT_LT(Order(UIFormName::Canvas_Debug), Order(UIFormName::Canvas_Log));
  // The widget's tap opens the test form later: it still lands above the overlay.
  OpenForm(UIFormName::Canvas_Test, true);
  EXPECT_LT(Order(UIFormName::Canvas_Debug), Order(UIFormName::Canvas_Test));
  EXPECT_LT(Order(UIFormName::Canvas_Test), Order(UIFormName::Canvas_Log)) << "the console opens from the test form";
}

}  // namespace
