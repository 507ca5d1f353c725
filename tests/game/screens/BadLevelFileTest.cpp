// A level file that cannot be used, reached by every road into a level: the game logs the file and
// goes back to the home screen, where Play works again once the file is good.
#include <fstream>

#include "engine/Debug.h"
#include "game/screens/MainUICtrl.h"
#include "game/screens/WinScreenFixture.h"

namespace wintest {
namespace {

constexpr int kBad = 3;

TEST_F(WinScreenTest, AnUnusableLevelFileGoesHomeAndPlayWorksAgain) {
  struct Road {
    const char* name;
    std::function<void()> go;
  } roads[] = {
      {"play screen opened", [this] { OpenPlay(kBad, false); }},
      {"Play on the home screen",
       [this] {
         PlayerDataManger::Instance().set_GameLevel(kBad);
         UI()->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
         Frames(2);
         EXPECT_TRUE(TapPath("UIRoot/Canvas_MainUI/Bg/PlayBtn"));
       }},
      {"Next on the win screen",
       [this] {
         engine::Preferences::SetInt(KeyName::prossStarNumber, 0);  // no reward box on top
         SuccessUICtrle* win = WinLevel(kBad - 1);
         PlayerDataManger::Instance().set_GameLevel(kBad);
         UntilStarsLanded();
         win->NextBtnOnclicke();
       }},
  };
  struct File {
    const char* name;
    const char* text;
  } files[] = {
      {"malformed", "{\"RootP\":[0,0"},
      {"numbers out of range", "{\"RootP\":[1e400,0,0],\"levelPos\":[]}"},
      {"not a multiple of three", "{\"RootP\":[0,0,0],\"levelPos\":[{\"RootItemP\":[0,0,0],\"ItemsP\":[[0,0],[110,0]]}]}"},
  };
  WriteLevel(kBad - 1, {{{0, 0}, {110, 0}, {220, 0}}});
  for (auto& road : roads) {
    for (auto& file : files) {
      SCOPED_TRACE(std::string(road.name) + ", " + file.name);
      std::ofstream(root_ / "Data" / std::to_string(kBad)) << file.text;
      engine::ResourceStore::Get().Rebuild();
      LoadJson::Instance().Rescan();
      engine::LogCapture log;
      road.go();
      Frames(3);
      EXPECT_EQ(log.Count("Data/" + std::to_string(kBad)), 1u) << "one line names the file";
      EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
      EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI));
      ASSERT_TRUE(IsOpen(UIFormName::Canvas_MainUI)) << "the player is not left on a black screen";
      for (auto& h : PlayerDataManger::Instance().SpwanAllItem) EXPECT_FALSE(h.alive()) << "no board is left behind";

      // Play on the home screen works again.
      WriteLevel(kBad, {{{0, 0}, {110, 0}, {220, 0}}});
      EXPECT_TRUE(TapPath("UIRoot/Canvas_MainUI/Bg/PlayBtn"));
      Frames(2);
      EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
      EXPECT_EQ(PlayerDataManger::Instance().SpwanAllItem.size(), 3u);
      UI()->CloseForm(UIFormName::Canvas_Play);
      Frames(2);
    }
  }
}

}  // namespace
}  // namespace wintest
