// A seeded level played in-process from the start scene, with every tap a pointer event on a tile
// the player can see: the tray fills, a triple clears and gives 5 s, an emptied board is won and
// a tray filled without a triple is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <map>

#include "e2e/E2eSupport.h"
#include "e2e/InProcessPlay.h"
#include "engine/prefs/PreferenceStore.h"
#include "rewards/phone/PhoneModuieData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/StartScene.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PlatformCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "game/screens/CashOutCtrl.h"
#include "game/screens/LuckySpinCtrl.h"
#include "host/AdPolicy.h"
#include "host/DesktopHost.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

using engine::Handle;

class PlayRoundTest : public e2e::StartSceneTest {
 protected:
  void SetUp() override {
    StartSceneTest::SetUp();
    StartGame("play-round");
  }

  PlayCtrl* Play() const {
    CUIManager* ui = CUIManager::Instance();
    return ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  }
  static std::map<int, std::vector<ItemCtrl*>> Uncovered() { return e2e::UncoveredTiles(); }
  int BoardCount() const {
    int n = 0;
    for (const auto& h : PlayerDataManger::Instance().SpwanAllItem)
      if (h.get() && !h->destroyPending() && !h->GetComponent<ItemCtrl>()->isPlatform) ++n;
    return n;
  }
  int TrayCount() const {
    int n = 0;
    for (const auto& [kind, count] : TrayKinds()) n += count;
    return n;
  }
  std::map<int, int> TrayKinds() const {
    std::map<int, int> out;
    for (const auto& s : PlatformCtrl::Instance().Slots())
      if (!s.clearing) ++out[s.itemID];
    return out;
  }
  // A finger on the centre of the tile's picture, as a player would tap it.
  void TapTile(ItemCtrl* tile) {
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(tile->ItemImage->gameObject(), p));
    engine::InputInjector::Tap(p);
    Frames(1);
  }
  // Whether a line names the text, in any letter case (the store logs lower-cased paths).
  bool Logged(const engine::LogCapture& log, std::string text) const {
    auto lower = [](std::string v) {
      for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return v;
    };
    text = lower(text);
    for (const auto& e : log.entries())
      if (lower(e.text).find(text) != std::string::npos) return true;
    return false;
  }
  void Screenshot(const std::string& name) {
    const auto differs = e2e::ScreenshotDiffers(name, [this] { Frames(1); });
    EXPECT_FALSE(differs) << name << ": " << differs.value_or("");
  }
  // Leaves play and starts the given level the way the game's own screens do.
  void StartLevel(int level) {
    CUIManager* ui = CUIManager::Instance();
    ui->CloseForm(UIFormName::Canvas_SuccessUI);  // a won level's screen would cover the next board
    ui->CloseForm(UIFormName::Canvas_Play);
    Frames(2);
    PlayerDataManger::Instance().set_GameLevel(level);
    ui->OpenForm(UIFormName::Canvas_Play, false, true, false);
    Frames(150);  // the layers fly in
  }

};

TEST_F(PlayRoundTest, ASeededLevelIsWonOnAnEmptyBoardAndAFullTrayIsLost) {
  engine::LogCapture log;
  Frames(170);
  EXPECT_EQ(Play(), nullptr) << "the loading bar runs for 3 s";
  Frames(150);
  PlayCtrl* play = Play();
  ASSERT_NE(play, nullptr) << "the very first start goes straight into play";
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 1);
  ASSERT_EQ(BoardCount(), 9);

  // Level 1: always take the kind the tray holds most of, so every third tap is a triple. Spin
  // tiles go first, and the lucky spin they open is dismissed.
  bool sawTriple = false;
  int firstKind = 0;
  for (int taps = 0; taps < 9 && BoardCount() > 0; ++taps) {
    auto board = Uncovered();
    ASSERT_FALSE(board.empty()) << "a tile is always in reach on level 1";
    auto tray = TrayKinds();
    auto rank = [&](int kind) { return tray[kind] * 2 + (kind == rules::kKindSpin ? 1 : 0); };
    auto best = std::max_element(board.begin(), board.end(),
                                 [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    const int trayBefore = TrayCount();
    const bool completes = tray[best->first] == 2;
    const int timeBefore = play->Timer.RecoveryTime;
    if (taps == 0) firstKind = best->first;
    TapTile(best->second.front());
    if (!completes) {
      EXPECT_EQ(TrayCount(), trayBefore + 1) << "the tapped tile takes a tray place";
    }
    Frames(45);  // flight and clearing
    if (CUIManager::Instance()->GetForm(UIFormName::Canvas_LuckySpin)) {
      Frames(60);  // the spin triple opened the lucky spin; "no thanks" shows after 1 s
      ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_LuckySpin/Bg/Nothanks"));
      Frames(2);
    }
    if (completes && !sawTriple) {
      sawTriple = true;
      EXPECT_EQ(play->Timer.RecoveryTime, timeBefore + 5) << "a cleared triple gives the level 5 s";
      EXPECT_EQ(TrayKinds()[best->first], 0) << "the triple has left the tray";
      Screenshot("play-after-triple.png");
    }
    if (taps == 1) Screenshot("play-tray.png");
  }
  EXPECT_TRUE(sawTriple);
  EXPECT_NE(firstKind, 0);
  EXPECT_EQ(BoardCount(), 0);
  Frames(60);  // the win test waits 600 ms on the first levels
  EXPECT_TRUE(PlayManage::Instance().SuccessChack());
  const bool winScreen = CUIManager::Instance()->GetForm(UIFormName::Canvas_SuccessUI) != nullptr;
  EXPECT_TRUE(winScreen || Logged(log, UIFormName::Canvas_SuccessUI)) << "the empty board is decided as won";
  EXPECT_FALSE(PlayerDataManger::Instance().HadFile);

  // Level 5, seeded: never take a kind the tray already holds twice, so the seventh tile fills it.
  log.Clear();
  StartLevel(5);
  ASSERT_NE(Play(), nullptr);
  ASSERT_EQ(BoardCount(), 36);
  for (int taps = 0; taps < 7; ++taps) {
    auto board = Uncovered();
    auto tray = TrayKinds();
    ItemCtrl* pick = nullptr;
    for (auto& [kind, tiles] : board)
      if (tray[kind] < 2 && !tiles.empty() && (!pick || tray[kind] < tray[pick->ID])) pick = tiles.front();
    ASSERT_NE(pick, nullptr) << "the seeded board offers a tile that makes no triple at tap " << taps;
    TapTile(pick);
    Frames(30);
  }
  Frames(60);
  EXPECT_EQ(PlatformCtrl::Instance().Slots().size(), 7u);
  EXPECT_TRUE(PlayerDataManger::Instance().HadFile) << "seven places without a triple lose the level";
  const bool loseScreen = CUIManager::Instance()->GetForm(UIFormName::Canvas_FailUI) != nullptr;
  EXPECT_TRUE(loseScreen || Logged(log, UIFormName::Canvas_FailUI));
  Screenshot("play-full-tray.png");
}

// The lucky spin that a cleared spin triple opens, played from the first start of the program:
// it stops the level clock, decides a board it emptied as it closes, and grants a prize-wheel
// chance for an advertisement.
class LuckySpinRoundTest : public PlayRoundTest {
 protected:
  static constexpr const char* kSpin = "UIRoot/Canvas_LuckySpin/Bg/";

  // Past the loading bar, into the first start's level 1.
  PlayCtrl* FirstLevel() {
    Frames(320);
    PlayCtrl* play = Play();
    EXPECT_NE(play, nullptr);
    EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 1);
    return play;
  }
  bool SpinTileOnBoard() const {
    for (const auto& h : PlayerDataManger::Instance().SpwanAllItem)
      if (h.get() && !h->destroyPending() && h->GetComponent<ItemCtrl>()->ID == rules::kKindSpin) return true;
    return false;
  }
  LuckySpinCtrl* LuckySpin() const { return CUIManager::Instance()->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin); }
  // Taps the board empty, always the kind the tray holds most of, so every third tap clears a
  // triple; spin tiles first or last. Stops early when the lucky spin opens.
  void TapBoard(bool spinFirst) {
    for (int taps = 0; taps < 40 && BoardCount() > 0 && !LuckySpin(); ++taps) {
      auto board = Uncovered();
      ASSERT_FALSE(board.empty());
      auto tray = TrayKinds();
      auto rank = [&](int kind) { return tray[kind] * 2 + ((kind == rules::kKindSpin) == spinFirst ? 1 : 0); };
      auto best = std::max_element(board.begin(), board.end(),
                                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
      TapTile(best->second.front());
      Frames(45);
    }
    for (int i = 0; i < 60 && !LuckySpin(); ++i) Frames(1);
  }
  bool Sent(const std::string& event) const {
    auto events = e2e::Events(dir_);
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // The win screen's buttons show once its stars have landed.
  void TapWinButton(const char* button) {
    Frames(220);
    ASSERT_TRUE(engine::InputInjector::TapObject(std::string("UIRoot/Canvas_SuccessUI/Bg/") + button));
    Frames(1);
  }
  bool IsOpen(const char* path) const { return CUIManager::Instance()->GetForm(path) != nullptr; }
};

TEST_F(LuckySpinRoundTest, ASpinTripleClearedLastIsWonWhenTheLuckySpinIsDismissed) {
  PlayCtrl* play = FirstLevel();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(SpinTileOnBoard()) << "a new player's level 1 holds a spin triple";
  const int chances = PhoneModuieData::Instance().AllLotteryNumber();  // the day's own chance
  TapBoard(false);
  EXPECT_EQ(BoardCount(), 0);
  LuckySpinCtrl* spin = LuckySpin();
  ASSERT_NE(spin, nullptr) << "the spin triple emptied the board and opened the lucky spin";
  EXPECT_TRUE(spin->lastIsPhone);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI)) << "the win waits for the lucky spin";
  EXPECT_FALSE(spin->NothanksBtn->activeSelf());
  EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
  const int clock = play->Timer.RecoveryTime;
  Frames(70);
  EXPECT_EQ(play->Timer.RecoveryTime, clock) << "the level clock stands still while the lucky spin is open";
  EXPECT_TRUE(spin->NothanksBtn->activeSelf()) << "no thanks shows after 1 s";
  Screenshot("lucky-spin.png");
  EXPECT_TRUE(Sent("show_lottery_spin"));

  ASSERT_TRUE(engine::InputInjector::TapObject(std::string(kSpin) + "Nothanks"));
  Frames(2);
  EXPECT_FALSE(LuckySpin());
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI)) << "closing the lucky spin wins the emptied board";
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 2);
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  EXPECT_EQ(engine::Preferences::GetInt(KeyName::luckySpinHadUse), 0) << "a dismiss leaves the spin on offer";
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), chances);

  StartLevel(1);
  EXPECT_TRUE(SpinTileOnBoard()) << "the next try of level 1 offers the spin again";
}

TEST_F(LuckySpinRoundTest, TakingTheSpinThroughTheHostAdvertisementAddsAWheelChance) {
  // The host shows its advertisement panel for one second and rewards it when it runs out.
  auto& ads = host::SimulatedHost::Get().ads();
  ads.SetPolicy(host::AdPolicy::Now(host::AdPolicy::Answer::Panel));
  ads.SetSeconds(1.0);
  ASSERT_NE(FirstLevel(), nullptr);
  const int chances = PhoneModuieData::Instance().AllLotteryNumber();  // the day's own chance

  // Level 1, spin triple last: the lucky spin decides the board as the granted spin closes it.
  TapBoard(false);
  ASSERT_NE(LuckySpin(), nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(std::string(kSpin) + "SpinBtn"));
  Frames(30);
  EXPECT_TRUE(LuckySpin()) << "the advertisement runs";
  Frames(60);
  ASSERT_EQ(ads.answered().size(), 1u);
  EXPECT_EQ(ads.answered()[0].info.entrance, "reward_addSpin");
  EXPECT_EQ(ads.answered()[0].outcome.rewardCount, 1);
  EXPECT_FALSE(LuckySpin());
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI));
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 2);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), chances + 1);
  // The win has advanced the level by the time the spin is marked, so the mark is on level 2.
  EXPECT_EQ(engine::Preferences::GetInt(KeyName::luckySpinHadUse), 2);
  EXPECT_TRUE(Sent("click_addspin"));

  TapWinButton("NextBtn");
  Frames(150);
  ASSERT_NE(Play(), nullptr);
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 2);
  EXPECT_FALSE(SpinTileOnBoard()) << "the marked level gets no spin triple";

  // Level 1 again, spin triple first: the spin is taken with tiles left, and play goes on.
  StartLevel(1);
  ASSERT_TRUE(SpinTileOnBoard());
  TapBoard(true);
  ASSERT_NE(LuckySpin(), nullptr);
  EXPECT_FALSE(LuckySpin()->lastIsPhone);
  EXPECT_GT(BoardCount(), 0);
  ASSERT_TRUE(engine::InputInjector::TapObject(std::string(kSpin) + "SpinBtn"));
  Frames(90);
  EXPECT_FALSE(LuckySpin());
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SuccessUI)) << "tiles are left, so the level goes on";
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  EXPECT_EQ(PhoneModuieData::Instance().AllLotteryNumber(), chances + 2);
  EXPECT_EQ(engine::Preferences::GetInt(KeyName::luckySpinHadUse), 1);
  StartLevel(1);
  EXPECT_FALSE(SpinTileOnBoard()) << "the next try of level 1 has no spin triple";
}

TEST_F(LuckySpinRoundTest, HomeFromTheWinScreenShowsAnEligiblePlayerTheCashOut) {
  ASSERT_NE(FirstLevel(), nullptr);
  ASSERT_TRUE(PlayerDataManger::Instance().IsBuyUser) << "the simulated host's player is eligible";
  PlayerDataManger::Instance().set_MoneyNumber(3.5f);
  TapBoard(false);
  ASSERT_NE(LuckySpin(), nullptr);
  Frames(70);
  ASSERT_TRUE(engine::InputInjector::TapObject(std::string(kSpin) + "Nothanks"));
  Frames(2);
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI));

  TapWinButton("CloseBtn");
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Play));
  Frames(24);  // under 500 ms
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_CashOut));
  Frames(10);
  auto* cash = CUIManager::Instance()->GetForm<CashOutCtrl>(UIFormName::Canvas_CashOut);
  ASSERT_NE(cash, nullptr) << "the cash-out screen follows home after 500 ms";
  EXPECT_EQ(cash->MoneyText->text(), "3.50");
  Screenshot("cash-out.png");

  ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_CashOut/Bg/CashOutBtn"));
  Frames(2);
  EXPECT_TRUE(Sent("click_cashout_btn"));
  EXPECT_EQ(PlayerDataManger::Instance().MoneyNumber(), 3.5f) << "nothing is paid out";
  ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_CashOut/Bg/CloseBtn"));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_CashOut));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
}

}  // namespace
