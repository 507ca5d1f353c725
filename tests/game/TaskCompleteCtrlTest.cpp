// The all-tasks overlay and the gold pay-out on real boards: every tile on the board and in the
// tray pays exactly one gold, full trays clear in sevens, and the level ends in the win test.
#include <filesystem>

#include "support/TestPictures.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/render/UiRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PlatformGoldFly.h"
#include "game/GoldItemCtrl.h"
#include "game/PlayFixture.h"
#include "game/screens/TaskCompleteCtrl.h"

namespace playtest {
namespace {

class PayoutTest : public PlayTest {
 protected:
  // A task level of `board` tiles, with `inTray` of them (all of different kinds) tapped first.
  void Prepare(int board, int inTray) {
    // Boards are built in whole triples; the spare tiles go before the test starts.
    const int built = (board + inTray + 2) / 3 * 3;
    WriteLevel(6, {Row(built)});
    engine::Preferences::SetInt("FirstGuide", 1);  // no first-time guide over the board
    engine::Preferences::SetInt("yinDao1", 1);
    OpenPlay(6);
    Frames(100);  // the target banner covers the board for its 1.55 s
    for (int i = board + inTray; i < built; ++i) engine::Engine::Get().DestroyImmediate(BoardTiles().back()->gameObject());
    std::vector<int> kinds;
    for (int i = 0; i < board + inTray; ++i) kinds.push_back(1 + i);
    auto tiles = Dealt(kinds);
    for (int i = 0; i < inTray; ++i) TapTile(tiles[static_cast<size_t>(i)]);
    Frames(40);
    ASSERT_EQ(static_cast<int>(TrayKinds().size()), inTray);
    ASSERT_EQ(static_cast<int>(BoardTiles().size()), board);
  }
  void OpenOverlay() { CUIManager::Instance()->OpenForm(UIFormName::Canvas_TaskComplete, false, true, false); }
  int Gold() { return PlayerDataManger::Instance().GoldNumber(); }

  // Runs the whole pay-out; coinsAtEnd: the slots left for the final clear.
  void PayOut(int board, int inTray, int coinsAtEnd) {
    struct {
      int board, inTray, coinsAtEnd;
    } c{board, inTray, coinsAtEnd};
    Prepare(c.board, c.inTray);
    engine::LogCapture log;
    const int before = Gold();
    OpenOverlay();
    Frames(2);
    EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
    auto* overlay = CUIManager::Instance()->GetForm<TaskCompleteCtrl>(UIFormName::Canvas_TaskComplete);
    ASSERT_NE(overlay, nullptr);
    // The overlay may be gone by the end of the pay-out: only a live one is read then.
    engine::Handle<TaskCompleteCtrl> overlayAlive(overlay);
    EXPECT_TRUE(overlay->Bg->activeSelf());
    Frames(50);
    EXPECT_FALSE(overlay->Bg->activeSelf()) << "the panel goes after 0.8 s";
    EXPECT_FLOAT_EQ(overlay->Mask->color().a, 0.f);
    for (int i = 0; i < 600 && !log.Contains("游戏成功"); ++i) Frames(1);
    EXPECT_TRUE(log.Contains("全部变成金币图结束，数量：" + std::to_string(c.board)));
    EXPECT_EQ(log.Count("7个消除剩余"), static_cast<size_t>(c.coinsAtEnd));
    EXPECT_TRUE(log.Contains("游戏成功"));
    Frames(90);  // the last batch's coins may still be in the air at the win
    EXPECT_EQ(Gold() - before, c.board + c.inTray);
    EXPECT_TRUE(BoardTiles().empty());
    EXPECT_EQ(PlatformCtrl::Instance().index, 0);
    if (overlayAlive) {
      EXPECT_EQ(overlayAlive->index, 0);
    }
    EXPECT_EQ(PlayManage::Instance().playCtrl->GoldPerent->transform()->childCount(), 0);
  }
};

// Two in the tray and twelve on the board: the fifth gold tile fills the tray (seven coins), the
// last seven make a second batch, and nothing is left for the end.
TEST_F(PayoutTest, TwoBatchesOfSevenPayEveryTileAndWin) { PayOut(12, 2, 0); }
// Ten: one batch of seven, then three cleared together at the end.
TEST_F(PayoutTest, RemainderPaysOneCoinPerSlotAndWins) { PayOut(8, 2, 3); }

// The pay-out reaching a tray whose last places are still shrinking from a triple: those places
// are not part of a batch, and the gold tiles go on flying until every one has paid.
TEST_F(PayoutTest, PlacesStillClearingDoNotStallThePayout) {
  WriteLevel(1, {Row(12)});
  engine::Preferences::SetInt(KeyName::luckySpinHadUse, 1);
  OpenPlay(1);
  auto tiles = Dealt({1, 2, 3, 4, 9, 9, 9, 5, 6, 7, 8, 10});
  auto& data = PlayerDataManger::Instance();
  for (int i = 0; i < 7; ++i) {
    TapTile(tiles[static_cast<size_t>(i)]);
    for (int f = 0; f < 60 && data.ItemNotCanOnclicke; ++f) Frames(1);
  }
  // The seventh place completed the triple of 9 in places 4 to 6, which now clear.
  ASSERT_EQ(TrayRoot()->childCount(), 7);
  auto* last = TrayRoot()->GetChild(6)->gameObject()->GetComponent<PEmptyItemCtrl>();
  ASSERT_TRUE(last->needDstroy);
  engine::LogCapture log;
  const int before = Gold();
  PlatformCtrl& tray = PlatformCtrl::Instance();
  tray.AllItemCtrlList.clear();
  for (ItemCtrl* t : BoardTiles()) tray.AllItemCtrlList.emplace_back(t);
  tray.index = 0;
  tray.ScenceAllItemFly();
  for (int i = 0; i < 600 && !log.Contains("游戏成功"); ++i) Frames(1);
  EXPECT_TRUE(log.Contains("游戏成功")) << "the pay-out stalled";
  Frames(90);
  EXPECT_EQ(Gold() - before, 4 + 5) << "the four waiting tiles and the five from the board";
  EXPECT_TRUE(BoardTiles().empty());
}

TEST_F(PayoutTest, EmptyBoardAndTrayWinAtOnce) {
  Prepare(6, 0);
  for (ItemCtrl* t : BoardTiles()) engine::Engine::Get().DestroyImmediate(t->gameObject());
  engine::LogCapture log;
  OpenOverlay();
  Frames(50);
  EXPECT_TRUE(log.Contains("全部变成金币图结束，数量：0"));
  EXPECT_TRUE(log.Contains("游戏成功"));
}

TEST_F(PayoutTest, TilesAlreadyInTheTrayTurnGoldAtTheHandOver) {
  Prepare(4, 2);
  OpenOverlay();
  Frames(80);  // past the 0.8 s drop-in and four 80 ms turns
  for (int i = 0; i < 2; ++i) {
    auto* tile = TrayRoot()->GetChild(i)->GetChild(0)->gameObject()->GetComponent<ItemCtrl>();
    EXPECT_EQ(tile->ID, rules::kKindGold);
    EXPECT_TRUE(tile->hadChangeGold);
  }
}

TEST_F(PayoutTest, CoinsOfABatchLeaveStaggeredAndPayOnLanding) {
  Prepare(6, 0);
  PlayerDataManger::Instance().LevelGetGolde = 0;
  engine::GameObject* start = BoardTiles()[0]->gameObject();
  const int before = Gold();
  int calls = 0;
  for (int i = 1; i <= 3; ++i) PlatformGoldFly::Instance().PlatformGoldFlyStart(start, i, [&calls] { ++calls; });
  engine::Transform* parent = PlayManage::Instance().playCtrl->GoldPerent->transform();
  ASSERT_EQ(parent->childCount(), 3);
  std::vector<engine::Vector2> from;
  for (engine::Transform* c : parent->children()) from.push_back(dynamic_cast<engine::RectTransform*>(c)->anchoredPosition());
  Frames(3);  // 0.05 s: the first coin has left, the others wait their turn
  auto moved = [&](int i) {
    auto* r = dynamic_cast<engine::RectTransform*>(parent->GetChild(i));
    return (r->anchoredPosition() - from[static_cast<size_t>(i)]).magnitude() > 0.01f;
  };
  EXPECT_TRUE(moved(0));
  EXPECT_FALSE(moved(2));
  Frames(60);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Gold() - before, 3);
  EXPECT_EQ(PlayerDataManger::Instance().LevelGetGolde, 3);
  EXPECT_EQ(parent->childCount(), 0);
}

// The banner and the overlay drawn over a task level, written beside the test program for a look.
TEST_F(PlayTest, DrawsTheTargetBannerAndTheTaskOverlay) {
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::Preferences::SetInt("FirstGuide", 1);
  engine::Preferences::SetInt("yinDao1", 1);
  WriteLevel(6, {Row(15)});
  OpenPlay(6, false);
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Install();
  auto* ui = CUIManager::Instance();
  auto open = [ui](const char* path) {
    CUIForm* f = ui->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  };
  for (int i = 0; i < 200 && !open(UIFormName::Canvas_TargetBanner); ++i) Frames(1);
  ASSERT_TRUE(open(UIFormName::Canvas_TargetBanner));
  Frames(40);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "target_banner.png");
  Frames(80);
  EXPECT_FALSE(open(UIFormName::Canvas_TargetBanner));
  ui->OpenForm(UIFormName::Canvas_TaskComplete, false, true, false);
  Frames(36);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "task_complete.png");
  Frames(60);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "task_payout.png");
  engine::UiRenderer::Get().SetTarget(nullptr);
}

TEST(GoldItemCtrlBezier, QuadraticPoints) {
  const engine::Vector2 s{0, 0}, c{100, 600}, e{200, 0};
  struct Case {
    float t;
    engine::Vector2 want;
  };
  for (Case k : {Case{0, s}, Case{1, e}, Case{0.5f, {100, 300}}, Case{0.25f, {50, 225}}}) {
    engine::Vector2 p = GoldItemCtrl::GetBezierPoint(k.t, s, c, e);
    EXPECT_NEAR(p.x, k.want.x, 1e-3) << k.t;
    EXPECT_NEAR(p.y, k.want.y, 1e-3) << k.t;
  }
}

}  // namespace
}  // namespace playtest
