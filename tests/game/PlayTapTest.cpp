// The road of one tap on boards written for the test: the cover mark, the tray's insertion, the
// triple clear with its time bonus, the delayed win and the loss at a full tray.
#include <algorithm>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PlayFixture.h"
#include "game/rules/ItemTypeRules.h"
#include "game/screens/LuckySpinCtrl.h"

namespace playtest {
namespace {

bool Logged(const engine::LogCapture& log, const std::string& text) {
  for (auto& e : log.entries())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

// No spin triple: the lucky spin counts as used on this level.
void NoSpin(int level) { engine::Preferences::SetInt(KeyName::luckySpinHadUse, level); }

TEST_F(PlayTest, CoveredTileRefusesTheTapAndUncoveredTileFliesIntoTheTray) {
  // The top tile at x 70 overlaps the right part of the bottom tile at x 0, not its centre.
  WriteLevel(1, {{{0, 0}, {-250, 0}, {250, 0}}, {{70, 0}, {-250, 220}, {250, 220}}});
  NoSpin(1);
  OpenPlay(1);
  auto tiles = BoardTiles();
  ASSERT_EQ(tiles.size(), 6u);
  ItemCtrl* covered = nullptr;
  ItemCtrl* top = nullptr;
  for (ItemCtrl* t : tiles) {
    if (t->ItemLayerTyp == 1 && t->SelPo.x == 0) covered = t;
    if (t->ItemLayerTyp == 2 && t->SelPo.x == 70) top = t;
  }
  ASSERT_TRUE(covered && top);
  for (ItemCtrl* t : tiles) EXPECT_EQ(t->ItemImageMask->activeSelf(), t == covered) << t->SelPo.x << "," << t->SelPo.y;

  TapTile(covered);
  Frames(30);
  EXPECT_TRUE(TrayKinds().empty());
  EXPECT_FALSE(covered->isPlatform);

  const int kind = top->ID;
  TapTile(top);
  EXPECT_TRUE(top->isPlatform);
  EXPECT_EQ(TrayKinds(), std::vector<int>{kind});
  EXPECT_TRUE(PlayerDataManger::Instance().ItemNotCanOnclicke) << "the buttons wait for the landing";
  Frames(30);
  engine::Transform* slot = TrayRoot()->GetChild(0);
  EXPECT_EQ(slot->gameObject()->name(), "PEmptyItem_" + std::to_string(kind));
  ASSERT_EQ(slot->childCount(), 1);
  EXPECT_EQ(slot->GetChild(0)->gameObject(), top->gameObject());
  EXPECT_EQ(top->gameObject()->name(), "Item");
  EXPECT_FALSE(PlayerDataManger::Instance().ItemNotCanOnclicke);
  EXPECT_FALSE(covered->ItemImageMask->activeSelf()) << "the tile above left, so the mark is gone";

  TapTile(covered);
  EXPECT_TRUE(covered->isPlatform);
}

TEST_F(PlayTest, TrayInsertsAfterItsKindWhileTilesStillFly) {
  WriteLevel(1, {Row(6)});
  NoSpin(1);
  OpenPlay(1);
  auto tiles = Dealt({4, 9, 4, 9, 9, 4});
  TapTile(tiles[0]);
  TapTile(tiles[1]);
  TapTile(tiles[2]);  // the first 4 is still in the air
  EXPECT_EQ(TrayKinds(), (std::vector<int>{4, 4, 9}));
}

TEST_F(PlayTest, TripleClearsAddsFiveSecondsAndAnEmptyBoardIsWon) {
  struct Case {
    bool spin;  // a spin triple emptying the board leaves the win to the lucky spin's closing
  };
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.spin ? "spin triple" : "ordinary triple");
    WriteLevel(1, {Row(3)});
    engine::Preferences::SetInt(KeyName::luckySpinHadUse, c.spin ? 0 : 1);
    engine::LogCapture log;
    PlayCtrl* play = OpenPlay(1);
    auto tiles = BoardTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->ID == rules::kKindSpin, c.spin);
    for (ItemCtrl* t : tiles) TapTile(t);
    UntilTrayEmpty();
    EXPECT_TRUE(TrayKinds().empty());
    EXPECT_EQ(play->Timer.RecoveryTime, 185);
    EXPECT_TRUE(PlayManage::Instance().SuccessChack());
    Frames(45);  // past the 600 ms wait
    CUIManager* ui = CUIManager::Instance();
    LuckySpinCtrl* spin = ui->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin);
    EXPECT_EQ(spin != nullptr, c.spin);
    EXPECT_EQ(Logged(log, "游戏成功"), !c.spin);
    if (spin) {
      EXPECT_TRUE(spin->lastIsPhone);
      Frames(30);  // "no thanks" shows after 1 s
      ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_LuckySpin/Bg/Nothanks"));
      Frames(2);
      EXPECT_FALSE(ui->GetForm(UIFormName::Canvas_LuckySpin));
      EXPECT_TRUE(Logged(log, "游戏成功")) << "closing the lucky spin decides the emptied board";
    }
    EXPECT_NE(ui->GetForm(UIFormName::Canvas_SuccessUI), nullptr);
    ui->CloseForm(UIFormName::Canvas_SuccessUI);  // it would cover the next board
    ui->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
  }
}

TEST_F(PlayTest, PauseWaitsForTheLuckySpinOfAClearingSpinTripleAndKeepsTheClockStopped) {
  WriteLevel(1, {Row(6)});
  engine::Preferences::SetInt(KeyName::luckySpinHadUse, 0);
  PlayCtrl* play = OpenPlay(1);
  auto tiles = Dealt({rules::kKindSpin, rules::kKindSpin, rules::kKindSpin, 4, 4, 4});
  auto& data = PlayerDataManger::Instance();
  CUIManager* ui = CUIManager::Instance();
  for (int i = 0; i < 3; ++i) {
    TapTile(tiles[static_cast<size_t>(i)]);
    for (int f = 0; f < 60 && data.ItemNotCanOnclicke; ++f) Frames(1);
  }
  ASSERT_TRUE(PlatformCtrl::Instance().SpinTripleClearing()) << "the third spin tile has landed";
  // Pause pressed while the spin triple clears, before its lucky spin opens.
  engine::Vector2 p;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(play->PauseBtn.get(), p));
  engine::InputInjector::Tap(p);
  Frames(40);
  ASSERT_NE(ui->GetForm(UIFormName::Canvas_LuckySpin), nullptr);
  EXPECT_EQ(ui->GetForm(UIFormName::Canvas_Pause), nullptr) << "pause would open under the lucky spin";
  Frames(70);  // "no thanks" shows after 1 s
  ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_LuckySpin/Bg/Nothanks"));
  Frames(2);
  EXPECT_FALSE(data.isStopTime);
  engine::InputInjector::Tap(p);
  Frames(2);
  ASSERT_NE(ui->GetForm(UIFormName::Canvas_Pause), nullptr) << "pause works again once the lucky spin is there";
  EXPECT_TRUE(data.isStopTime);

  // However the two come to stand together, closing one leaves the clock stopped for the other.
  LuckySpinCtrl::OpenFor(false);
  Frames(2);
  ASSERT_NE(ui->GetForm(UIFormName::Canvas_LuckySpin), nullptr);
  ui->CloseForm(UIFormName::Canvas_LuckySpin);
  Frames(2);
  EXPECT_TRUE(data.isStopTime) << "the pause screen is still open";
  const float before = play->Timer.TimeLeft();
  Frames(130);
  EXPECT_FLOAT_EQ(play->Timer.TimeLeft(), before) << "the level clock must not run under pause";
  ui->CloseForm(UIFormName::Canvas_Pause);
  Frames(2);
  EXPECT_FALSE(data.isStopTime);
}

TEST_F(PlayTest, SeventhSlotLosesUnlessThreeOfAKindStandInTheTray) {
  struct Case {
    const char* name;
    std::vector<int> taps;
    bool lost;
    size_t trayAfter;
  };
  const Case cases[] = {
      {"seven kinds", {1, 2, 3, 4, 5, 6, 7}, true, 7},
      {"the seventh completes a run", {1, 1, 2, 3, 4, 5, 1}, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLevel(1, {Row(9)});
    NoSpin(1);
    engine::LogCapture log;
    OpenPlay(1);
    std::vector<int> kinds = c.taps;
    kinds.push_back(8);
    kinds.push_back(8);
    auto tiles = Dealt(kinds);
    // Each tile lands before the next tap: a tile in the air over the board takes a tap meant for
    // the tile below it.
    for (size_t i = 0; i < c.taps.size(); ++i) {
      TapTile(tiles[i]);
      if (i + 1 < c.taps.size()) Frames(25);
    }
    EXPECT_EQ(PlayerDataManger::Instance().HadFile, c.lost);
    EXPECT_EQ(Logged(log, "游戏失败"), c.lost);
    Frames(60);
    EXPECT_EQ(TrayKinds().size(), c.trayAfter) << "a lost level's last tile lands without clearing";
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_FailUI);
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
  }
}

TEST_F(PlayTest, LevelClockDecidesTheStarsAndTakesNoTimeOnceRunOut) {
  WriteLevel(1, {Row(3)});
  NoSpin(1);
  PlayCtrl* play = OpenPlay(1);
  play->CheckCountdown();
  auto& data = PlayerDataManger::Instance();
  const std::pair<int, int> checks[] = {{45, 3}, {46, 2}, {90, 2}, {91, 1}, {135, 1}, {136, 0}};
  int second = 0;
  for (auto [at, stars] : checks) {
    while (second < at) {
      play->Countdown();
      ++second;
    }
    EXPECT_EQ(data.LevelStar, stars) << "second " << at;
    EXPECT_EQ(play->Star1->activeSelf(), stars >= 3);
    EXPECT_EQ(play->Star3->activeSelf(), stars >= 1);
  }
  play->CheckCountdown();
  for (second = 0; second < 100; ++second) play->Countdown();
  play->AddTime(5);
  play->AddTime(5);
  EXPECT_NEAR(play->TimePross->fillAmount(), 1.f - 100.f / 190.f, 1e-4);
  for (; second < 190; ++second) play->Countdown();
  EXPECT_TRUE(play->Timer.hadTimeFinish);
  EXPECT_EQ(play->TimePross->fillAmount(), 0.f);
  play->AddTime(5);
  EXPECT_EQ(play->Timer.RecoveryTime, 190) << "no bonus after the time ran out";
}

}  // namespace
}  // namespace playtest
