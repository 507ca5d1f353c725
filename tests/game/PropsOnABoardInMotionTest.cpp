// Props and rebuilds against a board in motion: a prop never brings back a cleared tile or reads a
// tile still in the air, and a rebuild leaves nothing of the old level running.
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/Template.h"
#include "game/ButterflyCtrl.h"
#include "game/LayerMoveCtrl.h"
#include "game/PlayFixture.h"
#include "game/rules/ItemTypeRules.h"

namespace playtest {
namespace {

// Called before OpenPlay in these tests, so the key is already set when the board is built.
void NoSpin(int level) { engine::Preferences::SetInt(KeyName::luckySpinHadUse, level); }

TEST_F(PlayTest, RecallRefusesASlotThatIsClearing) {
  WriteLevel(1, {Row(3)});
  NoSpin(1);
  PlayerDataManger::Instance().set_RecallNumber(1);
  OpenPlay(1);
  for (ItemCtrl* t : BoardTiles()) TapTile(t);
  // Clearing lasts for a limited time, so the loop below looks after every frame and stops at the
  // first slot marked for it. The recall then falls inside that time rather than before or after
  // it.
  auto clearing = [this] {
    for (PEmptyItemCtrl* s : PlatformCtrl::Instance().SlotCtrls())
      if (s->needDstroy) return true;
    return false;
  };
  for (int i = 0; i < 60 && !clearing(); ++i) Frames(1);
  ASSERT_TRUE(clearing());
  PlatformCtrl::Instance().Recall();
  UntilTrayEmpty();
  Frames(30);
  EXPECT_TRUE(BoardTiles().empty()) << "a cleared tile came back to the board";
  // A refused recall costs nothing, so the one in stock is still there.
  EXPECT_EQ(PlayerDataManger::Instance().RecallNumber(), 1);
}

TEST_F(PlayTest, RecallSendsTheRightmostTileHomeOnceAndSpendsOnArrival) {
  WriteLevel(1, {Row(6)});
  NoSpin(1);
  auto& data = PlayerDataManger::Instance();
  data.set_RecallNumber(2);
  OpenPlay(1);
  auto tiles = Dealt({4, 9, 4, 9, 9, 4});
  // 25 frames let each tile land before the next tap, so the recall below meets a tray at rest.
  for (int i : {0, 1, 2}) {
    TapTile(tiles[static_cast<size_t>(i)]);
    Frames(25);
  }
  // The second 4 was tapped last but slid in beside its kind, which leaves the 9 rightmost. Recall
  // goes by slot and not by order of tapping, so tiles[1] is the one to go home.
  ASSERT_EQ(TrayKinds(), (std::vector<int>{4, 4, 9}));
  PlatformCtrl::Instance().Recall();
  PlatformCtrl::Instance().Recall();  // the slot is empty while its tile flies back
  EXPECT_EQ(data.RecallNumber(), 2) << "spent when the tile arrives";
  Frames(30);
  EXPECT_EQ(data.RecallNumber(), 1);
  EXPECT_EQ(TrayKinds(), (std::vector<int>{4, 4}));
  EXPECT_FALSE(tiles[1]->isPlatform);
  // Being back means hanging under its own place on the board again, not just having left the
  // tray.
  EXPECT_EQ(tiles[1]->transform()->parent(), tiles[1]->PosIndexGo->transform());
}

TEST_F(PlayTest, AutoFillCompletesTheKindOfASlotWhoseTileStillFlies) {
  WriteLevel(1, {Row(6)});
  NoSpin(1);
  PlayerDataManger::Instance().set_AutoFillNumber(1);
  OpenPlay(1);
  auto tiles = Dealt({4, 9, 4, 9, 9, 4});
  TapTile(tiles[0]);
  // The slot is there from the tap on, but the tile becomes its child only on landing. AutoFill
  // therefore cannot learn the kind from a child of the slot.
  ASSERT_EQ(TrayRoot()->GetChild(0)->childCount(), 0) << "the tile is still in the air";
  PlatformCtrl::Instance().AutoFill();
  EXPECT_EQ(PlayerDataManger::Instance().AutoFillNumber(), 0);
  EXPECT_EQ(TrayKinds(), (std::vector<int>{4, 4, 4}));
  UntilTrayEmpty();
  EXPECT_TRUE(TrayKinds().empty());
  // The fill took the two other 4s from the board, so of the six tiles the three 9s must remain.
  int nines = 0;
  for (ItemCtrl* t : BoardTiles()) nines += t->ID == 9;
  EXPECT_EQ(nines, 3);
}

TEST_F(PlayTest, RecallAllCallsBackATileStillInTheAir) {
  WriteLevel(1, {Row(6)});
  NoSpin(1);
  OpenPlay(1);
  auto tiles = Dealt({4, 9, 4, 9, 9, 4});
  TapTile(tiles[0]);
  Frames(25);
  TapTile(tiles[1]);  // lands in 0.35 s; the revive comes first
  PlatformCtrl::Instance().RecallAll();
  // Longer than the 0.35 s flight, so a landing that had not been cancelled would show up in the
  // tray by now.
  Frames(30);
  EXPECT_TRUE(TrayKinds().empty());
  for (ItemCtrl* t : {tiles[0], tiles[1]}) {
    EXPECT_FALSE(t->isPlatform);
    EXPECT_EQ(t->transform()->parent(), t->PosIndexGo->transform());
  }
  EXPECT_EQ(BoardTiles().size(), 6u);
  // The tap locked the buttons until its tile landed. That landing no longer comes, so the recall
  // has to release the lock.
  EXPECT_FALSE(PlayerDataManger::Instance().ItemNotCanOnclicke);
}

TEST_F(PlayTest, ARebuildDropsTheOldBuildsTaskWaitAndFlyIns) {
  // Level 7 has tasks: its butterflies register 300 ms after the build.
  WriteLevel(7, {Row(6), {{55, 200}, {165, 200}, {-55, 200}}});
  gametest::GameTest::EventLog events;
  events.Listen(KeyName::TaskTypeItems);
  events.Listen(KeyName::ChackOverlap);
  // With false the fly-in is left running, so the rebuild a few frames later meets both the task
  // wait and the moving layers of the first build.
  OpenPlay(7, false);
  Frames(5);
  ASSERT_TRUE(PlayManage::Instance().SpwanLeve());
  Frames(80);
  EXPECT_EQ(std::count(events.heard.begin(), events.heard.end(), KeyName::TaskTypeItems), 1);
  EXPECT_EQ(std::count(events.heard.begin(), events.heard.end(), KeyName::ChackOverlap), 1)
      << "only the new board's upper layer announces its landing";
  auto& data = PlayerDataManger::Instance();
  int butterflies = 0;
  for (ItemCtrl* t : BoardTiles()) butterflies += t->ID == rules::kKindButterfly;
  EXPECT_GT(butterflies, 0);
  // Tiles registered by the old build would make this list longer than the number of butterflies
  // on the board.
  EXPECT_EQ(data.TaskTypeItems[rules::kKindButterfly].size(), static_cast<size_t>(butterflies));
}

TEST_F(PlayTest, ARebuildDestroysButterfliesStillFlying) {
  WriteLevel(7, {Row(9)});
  OpenPlay(7);
  // Listening starts once the level is open, so events from opening it are not counted.
  gametest::GameTest::EventLog events;
  events.Listen(KeyName::CheckTaskItem);
  // Starts a butterfly 800 units below its target, which leaves it a long way to fly when the
  // rebuild comes.
  auto spawn = [] {
    auto& data = PlayerDataManger::Instance();
    auto t = engine::Template::Load(ButterflyCtrl::kTemplatePath);
    engine::GameObject* go = engine::TryInstantiate(t.get(), data.ButterFlyTargPos->transform(), false);
    go->transform()->set_localPosition({0, -800, 0});
    go->GetComponent<ButterflyCtrl>()->Init(data.ButterFlyTargPos->transform(), rules::kKindButterfly);
  };
  spawn();
  ASSERT_TRUE(PlayManage::Instance().SpwanLeve());
  Frames(360);
  EXPECT_TRUE(events.heard.empty()) << "the old level's butterfly counted on the new board";
  // The control run: with no rebuild, the same 360 frames are enough for one arrival. The silence
  // above is thus not a matter of too short a wait.
  spawn();
  Frames(360);
  EXPECT_EQ(events.heard.size(), 1u);
}

TEST_F(PlayTest, RearrangeDuringTheFlyInRestsLayersWhereTheLevelPutsThem) {
  // The two offsets are where the layers come to rest, and they are repeated in the table below.
  WriteLevel(1, {Row(3), Row(3)}, {{10, -20}, {-30, 40}});
  NoSpin(1);
  OpenPlay(1, false);
  Frames(12);  // both layers are on their way in
  // Called while the layers are away from their places, so a position read from the moving layer
  // and kept as its rest would leave it off target.
  PlayManage::Instance().LayerMoveRange();
  Frames(80);
  engine::Transform* board = LayerRoot()->transform();
  const engine::Vector2 rest[] = {{10, -20}, {-30, 40}};
  for (int k = 0; k < 2; ++k) {
    // Child k of the board is taken as layer k + 1, in the order the level lists them.
    auto* rect = dynamic_cast<engine::RectTransform*>(board->GetChild(k));
    EXPECT_NEAR(rect->anchoredPosition().x, rest[k].x, 1e-3) << "layer " << k + 1;
    EXPECT_NEAR(rect->anchoredPosition().y, rest[k].y, 1e-3) << "layer " << k + 1;
  }
}

}  // namespace
}  // namespace playtest
