// The board built from level files, the road of one tap through real pointer events, and the
// clears, wins and losses that follow.
#include <algorithm>
#include <map>
#include <fstream>
#include <set>

#include "engine/Debug.h"
#include "game/rules/ItemTypeRules.h"
#include "game/rules/LevelConfig.h"
#include "game/PlayFixture.h"

namespace playtest {
namespace {

// Shipped levels: the board tree and the kinds dealt on it.
TEST_F(PlayTest, BuildsShippedLevelsIntoLayersHoldersAndTiles) {
  struct Case {
    int level;
    bool butterflies;
  };
  for (Case c : {Case{3, false}, Case{6, true}, Case{200, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    auto text = engine::ResourceStore::Get().LoadText("Data/" + std::to_string(c.level));
    ASSERT_TRUE(text);
    auto parsed = rules::ParseLevelConfig(text->text, c.level);
    ASSERT_TRUE(parsed);
    const auto& config = *parsed.config;

    OpenPlay(c.level);
    auto& data = PlayerDataManger::Instance();
    engine::Transform* board = LayerRoot()->transform();
    ASSERT_EQ(board->childCount(), static_cast<int>(config.levelPos.size()));
    std::map<int, int> count;
    size_t tiles = 0;
    for (int k = 0; k < board->childCount(); ++k) {
      engine::Transform* layer = board->GetChild(k);
      EXPECT_EQ(layer->gameObject()->name(), "layer_" + std::to_string(k + 1));
      ASSERT_EQ(layer->childCount(), static_cast<int>(config.levelPos[static_cast<size_t>(k)].ItemsP.size()));
      auto sorted = rules::LayerItemPosSort(config.levelPos[static_cast<size_t>(k)].ItemsP);
      for (int p = 0; p < layer->childCount(); ++p) {
        engine::Transform* holder = layer->GetChild(p);
        EXPECT_EQ(holder->gameObject()->name(), "PosIndex_" + std::to_string(p));
        ASSERT_EQ(holder->childCount(), 1);
        auto* tile = holder->GetChild(0)->gameObject()->GetComponent<ItemCtrl>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->gameObject()->name(), "Item_" + std::to_string(tile->ID));
        EXPECT_EQ(tile->ItemLayerTyp, k + 1);
        EXPECT_FLOAT_EQ(tile->SelPo.x, sorted[static_cast<size_t>(p)].x);
        EXPECT_FLOAT_EQ(tile->SelPo.y, sorted[static_cast<size_t>(p)].y);
        ++count[tile->ID];
        ++tiles;
      }
    }
    const int n = config.PositionCount();
    EXPECT_EQ(tiles, static_cast<size_t>(n));
    EXPECT_EQ(data.SpwanAllItem.size(), tiles);
    int ordinary = 0;
    for (auto [kind, k] : count) {
      EXPECT_EQ(k % 3, 0) << "kind " << kind;
      if (kind <= rules::kOrdinaryKinds) ++ordinary;
    }
    EXPECT_EQ(count[rules::kKindSpin], 3);
    EXPECT_LE(ordinary, rules::KindCountFor(n));
    EXPECT_EQ(count.count(rules::kKindButterfly) == 1, c.butterflies);
    EXPECT_EQ(data.TaskTypeId == std::vector<int>{rules::kKindButterfly}, c.butterflies);
    // The task tiles registered 300 ms after the build and the bar has one counter for them.
    if (c.butterflies) {
      EXPECT_EQ(data.TaskTypeItems[rules::kKindButterfly].size(), static_cast<size_t>(count[rules::kKindButterfly]));
      PlayCtrl* play = PlayManage::Instance().playCtrl.get();
      EXPECT_EQ(play->taskItemRoot->transform()->childCount(), 1);
    }
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
  }
}

TEST_F(PlayTest, LevelsPastTheLastFileCycleOverTheLastBlock) {
  const int last = rules::FindLastLevelFile(
      [](int n) { return engine::ResourceStore::Get().Exists(rules::LevelFilePath(n)); });
  ASSERT_GE(last, 200);
  EXPECT_EQ(LoadJson::Instance().FileNumberFor(last), last);
  EXPECT_EQ(LoadJson::Instance().FileNumberFor(last + 1), last - rules::kLevelCycleBlock + 1);
  OpenPlay(last + 5);
  EXPECT_FALSE(PlayerDataManger::Instance().SpwanAllItem.empty());
}

// The top banner (level label, time bar, stars, tasks) waits above the screen while a board flies
// in. Levels 1 to 5 never show it, not even its lower edge during their first frames; later levels
// bring it down once the board is in.
TEST_F(PlayTest, TheTopBannerStaysHiddenOnLevelsOneToFiveFromTheFirstFrame) {
  for (int level : {6, 3, 7, 1}) {
    SCOPED_TRACE(level);
    PlayCtrl* play = OpenPlay(level, false);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->TopBgRect);
    Frames(1);
    if (level <= 5) {
      EXPECT_FALSE(play->TopBgRect->gameObject()->activeSelf());
    }
    Frames(120);
    EXPECT_EQ(play->TopBgRect->gameObject()->activeSelf(), level > 5);
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
  }
}

TEST_F(PlayTest, ALevelWithATileOffTheScreenIsRefusedWithALineAndHomeOpens) {
  WriteLevel(7, {{{0, 0}, {90000, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}}});
  engine::LogCapture logs;
  OpenPlay(7);
  EXPECT_TRUE(logs.Contains("关卡文件无效: Data/7: levelPos[0].ItemsP[1] lies off the board at (90000, 0)"));
  EXPECT_TRUE(PlayerDataManger::Instance().SpwanAllItem.empty());
  EXPECT_FALSE(CUIManager::Instance()->GetForm<PlayCtrl>(UIFormName::Canvas_Play));
  EXPECT_TRUE(CUIManager::Instance()->GetForm<CUIForm>(UIFormName::Canvas_MainUI));
}

}  // namespace
}  // namespace playtest
