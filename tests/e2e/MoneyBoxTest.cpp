// A player eligible for money rewards plays the first levels from the start scene, tapping tiles
// as a player would, until five stars open the reward box, which pays the first money row of the
// shipped reward configuration; the spent row stays spent after a restart of the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "e2e/E2eSupport.h"
#include "e2e/InProcessPlay.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/StartScene.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PlatformCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/PlayerPrefsMgr.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "game/screens/BoxUICtrl.h"
#include "game/screens/LuckySpinCtrl.h"
#include "game/screens/SuccessUICtrle.h"
#include "host/DesktopHost.h"
#include "host/SimulatedHost.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/UserRewardConfigDTO.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

class MoneyBoxTest : public e2e::StartSceneTest {
 protected:
  void SetUp() override {
    StartSceneTest::SetUp();
    // The host's own settings file says the player may have money rewards.
    StartGame("money-box", [](const std::filesystem::path& d) {
      std::ofstream(d / host::HostSettings::kFileName) << R"({"bonusShow": true})";
    });
  }

  static CUIManager* UI() { return CUIManager::Instance(); }
  static bool IsOpen(const char* path) {
    CUIForm* f = UI()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  static std::map<int, std::vector<ItemCtrl*>> Uncovered() { return e2e::UncoveredTiles(); }
  void TapCentreOf(engine::GameObject* go) {
    engine::Vector2 p;
    ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(go, p));
    engine::InputInjector::Tap(p);
    Frames(1);
  }
  // Clears the board the way a careful player would: the kind the tray holds most of, spin tiles
  // early (a spin triple cleared last leaves the board to the lucky spin), until the win screen.
  void WinTheLevel() {
    for (int taps = 0; taps < 200 && !IsOpen(UIFormName::Canvas_SuccessUI); ++taps) {
      // A cleared spin triple offers the lucky spin over the board; this player declines it.
      if (IsOpen(UIFormName::Canvas_LuckySpin)) {
        Frames(70);  // "no thanks" shows after a second
        auto* spin = UI()->GetForm<LuckySpinCtrl>(UIFormName::Canvas_LuckySpin);
        ASSERT_NE(spin, nullptr);
        TapCentreOf(spin->NothanksBtn.get());
        Frames(30);
        continue;
      }
      auto board = Uncovered();
      if (board.empty()) {
        Frames(10);
        continue;
      }
      std::map<int, int> tray;
      for (const auto& s : PlatformCtrl::Instance().Slots())
        if (!s.clearing) ++tray[s.itemID];
      auto rank = [&](int kind) { return tray[kind] * 2 + (kind == rules::kKindSpin ? 1 : 0); };
      auto best = std::max_element(board.begin(), board.end(),
                                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
      TapCentreOf(best->second.front()->ItemImage->gameObject());
      Frames(45);
      ASSERT_FALSE(PlayerDataManger::Instance().HadFile) << "the level was lost at tap " << taps;
    }
    ASSERT_TRUE(IsOpen(UIFormName::Canvas_SuccessUI));
  }
  void Screenshot(const std::string& name) {
    const auto differs = e2e::ScreenshotDiffers(name, [this] { Frames(1); });
    EXPECT_FALSE(differs) << name << ": " << differs.value_or("");
  }
  // The stored configuration of the data folder, read as the next start would.
  std::shared_ptr<RewardConfigDTO> StoredMoneyRow(int level) const {
    PlayerPrefsMgr::DestroyInstance();
    auto c = UserRewardConfigDTO::FromJson(PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey));
    if (!c) return nullptr;
    for (const auto& r : c->configList)
      if (r->rewardLevel == level) return r;
    return nullptr;
  }

};

TEST_F(MoneyBoxTest, FiveStarsOpenABoxThatPaysTheFirstMoneyRowAndARestartKeepsItSpent) {
  Frames(330);  // the loading bar, then level 1
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_Play));
  ASSERT_TRUE(PlayerDataManger::Instance().IsBuyUser);
  auto& player = PlayerDataManger::Instance();
  ASSERT_NE(player.userRewardConfigDTO, nullptr);
  const auto shipped = player.RewardMap.at(KeyName::finished_level_bonus).front();
  const int dayBefore = shipped->dayLimit, lifeBefore = shipped->lifeLimit;
  const float bonus = shipped->bonus;
  ASSERT_GT(dayBefore, 0);

  // Level 1: three stars, not yet a box.
  WinTheLevel();
  Frames(200);  // the stars show and fly into the bar
  EXPECT_EQ(engine::Preferences::GetInt(KeyName::prossStarNumber), 3);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_BoxUI));
  TapCentreOf(UI()->GetForm<SuccessUICtrle>(UIFormName::Canvas_SuccessUI)->NextBtn.get());
  Frames(150);  // level 2 flies in

  // Level 2: the fifth star opens the box, which pays money at once.
  const int goldBefore = player.GoldNumber();
  WinTheLevel();
  Frames(200);
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_BoxUI));
  BoxUICtrl* box = UI()->GetForm<BoxUICtrl>(UIFormName::Canvas_BoxUI);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, 1);
  EXPECT_FLOAT_EQ(player.MoneyNumber(), bonus);
  EXPECT_EQ(player.GoldNumber(), goldBefore) << "a money box pays no gold";
  EXPECT_EQ(box->rewardText->text(), "$" + engine::FormatValue(bonus));
  Frames(130);  // the claim button and balances show after 2 s
  EXPECT_TRUE(box->ClaimBtn->activeInHierarchy());
  Screenshot("money-box.png");

  auto row = StoredMoneyRow(shipped->rewardLevel);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->dayLimit, dayBefore - 1);
  EXPECT_EQ(row->lifeLimit, lifeBefore - 1);

  // A restart of the real program reads the stored configuration back and keeps the spent row.
  engine::Engine::Get().Quit();
  PlayerPrefsMgr::DestroyInstance();
  engine::Preferences::Close();
  const e2e::Run run = e2e::RunGame(dir_, 120);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  engine::Preferences::UseFolder(dir_.string());
  auto after = StoredMoneyRow(shipped->rewardLevel);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->dayLimit, dayBefore - 1);
  EXPECT_EQ(after->lifeLimit, lifeBefore - 1);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(KeyName::MoneyNumber), bonus);
}

}  // namespace

namespace {

// The real program on damaged reward data: it says why in its log, plays on without a reward
// configuration, and keeps the player's progress and whatever was stored.
TEST(RewardDataDamageTest, TheProgramLogsAndPlaysOnWithNothingElseLost) {
  namespace fs = std::filesystem;
  const fs::path generated = fs::path(TM_TILEMATCH_EXE).parent_path() / "generated" / "Data" / "reward2.bytes";
  std::ifstream in(generated, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(shipped.empty());

  const struct {
    const char* name;
    bool garbleStored;
    std::string resourceFile;  // under --resources
    std::string resourceText;
    const char* logged;
  } cases[] = {
      {"stored configuration edited into garbage, the shipped one truncated", true, "Data/reward2.bytes",
       shipped.substr(0, shipped.size() / 3), "重新读取内置奖励配置"},
      {"truncated Data/reward2", false, "Data/reward2.bytes", shipped.substr(0, shipped.size() / 3), "奖励配置无法解析"},
      {"settings file without the scramble key", false, "Config/settings.json",
       R"({"privacyPolicyUrl": "https://tilematch.example.org/privacy-policy"})", "rewardScrambleKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = e2e::FreshDir("reward-damage");
    const fs::path resources = e2e::FreshDir("reward-damage-resources");
    std::vector<std::string> extra;
    if (!c.resourceFile.empty()) {
      fs::create_directories((resources / c.resourceFile).parent_path());
      std::ofstream(resources / c.resourceFile, std::ios::binary) << c.resourceText;
      extra = {"--resources", resources.string()};
    }
    // A player on level 3 with 500 gold, whose configuration was stored by an earlier start.
    ASSERT_EQ(e2e::RunGame(dir, 30).exitCode, 0);
    engine::Preferences::UseFolder(dir.string());
    PlayerPrefsMgr::DestroyInstance();
    const std::string entry = PlayerPrefsMgr::Instance().GetHash(LoadConigDataMrg::kConfigKey);
    if (c.garbleStored) engine::Preferences::SetString(entry, PlayerPrefsMgr::Instance().Encrypt("}{ edited"));
    else engine::Preferences::DeleteKey(entry);
    engine::Preferences::SetInt(KeyName::gameLevel, 3);
    engine::Preferences::SetInt(KeyName::GoldNumber, 500);
    const std::string before = engine::Preferences::GetString(entry);
    PlayerPrefsMgr::DestroyInstance();
    engine::Preferences::Close();

    const e2e::Run run = e2e::RunGame(dir, 400, extra);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("没有可用的奖励配置"), std::string::npos);
    EXPECT_EQ(e2e::SavedInt(dir, KeyName::gameLevel), 3);
    EXPECT_EQ(e2e::SavedInt(dir, KeyName::GoldNumber), 500);
    engine::Preferences::UseFolder(dir.string());
    EXPECT_EQ(engine::Preferences::GetString(entry), before) << "nothing is stored in place of what was there";
    engine::Preferences::Close();
  }
}

}  // namespace
