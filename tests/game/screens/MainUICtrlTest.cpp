/*
 * Checks the home screen: the balances it shows, the background it picks, its tie to the event bus
 * and where its buttons lead. OpenHome opens the form, and the tests then change the player data
 * or dispatch an event and read the result from the screen's own widgets. The bus is shared by the
 * whole program, so the screen must take its listeners off both when it is closed as a form and
 * when its object is destroyed. The button test walks from one screen to the next and ends with
 * play, which closes home.
 */
#include "game/screens/MainUICtrl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "framework/EventDispatcher.h"
#include "game/ButterCloroRandom.h"
#include "game/KeyName.h"
#include "game/UIFormName.h"
#include "game/screens/ScreenFixture.h"

namespace {

constexpr const char* kHome = "UIRoot/Canvas_MainUI/";

class MainUICtrlTest : public gametest::ScreenTest {
 protected:
  MainUICtrl* OpenHome() {
    MainUICtrl* home = Open<MainUICtrl>(UIFormName::Canvas_MainUI);
    EXPECT_NE(home, nullptr);
    return home;
  }
};

TEST_F(MainUICtrlTest, ShowsBalancesAndTheCashButtonOnlyToEligiblePlayers) {
  struct Case {
    int gold;
    float money;
    bool buyUser;
    const char* goldText;
    const char* moneyText;
  };
  // The money text has two decimals and is rounded: 12.5 becomes $12.50 and 3.456 becomes $3.46.
  // The third round has money but is not eligible, so the cash button goes by eligibility and not
  // by the balance.
  for (const Case& c : {Case{0, 0.f, true, "0", "$0.00"}, Case{1250, 12.5f, true, "1250", "$12.50"},
                        Case{7, 3.456f, false, "7", "$3.46"}}) {
    SCOPED_TRACE(c.goldText);
    PlayerDataManger& p = PlayerDataManger::Instance();
    p.set_GoldNumber(c.gold);
    p.set_MoneyNumber(c.money);
    p.IsBuyUser = c.buyUser;
    MainUICtrl* home = OpenHome();
    ASSERT_TRUE(home->goldText && home->moneyText && home->PayPalBtn);
    EXPECT_EQ(home->goldText->text(), c.goldText);
    EXPECT_EQ(home->moneyText->text(), c.moneyText);
    EXPECT_EQ(home->PayPalBtn->activeSelf(), c.buyUser);
    ui->CloseForm(UIFormName::Canvas_MainUI);
    Run(2);
  }
  // One report for each of the three openings, and nothing else in between.
  EXPECT_EQ(Analytics(), (std::vector<std::string>(3, "show_home_page")));
}

TEST_F(MainUICtrlTest, BackgroundIsTheChosenSceneAtItsOwnSizeAndGoldFollowsTheBus) {
  // Other listeners may already be on the bus, so the counts are compared with these and not with
  // zero.
  const size_t before[3] = {EventDispatcher::ListenerCount(KeyName::GoldNumberChange),
                            EventDispatcher::ListenerCount(KeyName::ShowHomeBg),
                            EventDispatcher::ListenerCount(KeyName::ChackNewThemeLocke)};
  MainUICtrl* home = OpenHome();
  ASSERT_TRUE(home->Mask && home->Mask->sprite()) << "no chosen scene shows picture 1";
  const auto* rect = dynamic_cast<engine::RectTransform*>(home->Mask->transform());
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{750, 1334}));
  auto first = home->Mask->sprite();

  // The number is stored first because the event carries no data: the screen reads the chosen
  // scene when it hears the event.
  PlayerDataManger::Instance().set_SceneItemSelectedNum(5);
  EventDispatcher::Dispatch(KeyName::ShowHomeBg, Notification{});
  EXPECT_NE(home->Mask->sprite(), first);
  EXPECT_EQ(home->Mask->sprite(), engine::Resources::Load<engine::Sprite>("UI/sceneBg/map_5"));

  PlayerDataManger::Instance().set_GoldNumber(321);  // the setter announces the change
  EXPECT_EQ(home->goldText->text(), "321");

  // Shows that the screen really joined the bus. Without this, the equal counts at the end would
  // also hold for a screen that never listened.
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::ShowHomeBg), before[1] + 1);
  ui->CloseForm(UIFormName::Canvas_MainUI);
  Run(2);
  const size_t after[3] = {EventDispatcher::ListenerCount(KeyName::GoldNumberChange),
                           EventDispatcher::ListenerCount(KeyName::ShowHomeBg),
                           EventDispatcher::ListenerCount(KeyName::ChackNewThemeLocke)};
  EXPECT_TRUE(std::equal(before, before + 3, after)) << "a closed home screen hears the bus no more";
}

TEST_F(MainUICtrlTest, TheThemeTipIsHiddenUntilANewThemeUnlocksAndADestroyedHomeLeavesTheBus) {
  const size_t before = EventDispatcher::ListenerCount(KeyName::GoldNumberChange);
  MainUICtrl* home = OpenHome();
  ASSERT_TRUE(home->tip);
  EXPECT_FALSE(home->tip->activeSelf()) << "a new player has no new theme";

  // Destroying the object goes round the form manager's close, so the listeners have to come off
  // with the object itself.
  engine::Object::Destroy(home->gameObject());
  Run(1);
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::GoldNumberChange), before);
  // Nothing is checked afterwards: a listener left behind would be called here on a destroyed
  // screen.
  PlayerDataManger::Instance().set_GoldNumber(5);  // reaches no dead screen
}

TEST_F(MainUICtrlTest, ButtonsOpenTheirScreensAboveHomeAndPlayLeavesHome) {
  OpenHome();
  ASSERT_TRUE(Tap(std::string(kHome) + "Bg/TopRoot/Seting"));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Setting));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI)) << "settings open above the home screen";
  ui->CloseForm(UIFormName::Canvas_Setting);
  Run(2);

  ASSERT_TRUE(Tap(std::string(kHome) + "Bg/TopRoot/PayPalBtn"));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_CashOut));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI)) << "the cash-out screen opens above the home screen";
  ui->CloseForm(UIFormName::Canvas_CashOut);
  Run(2);
  ASSERT_TRUE(Tap(std::string(kHome) + "Bg/sceneBtn"));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI)) << "the chooser opens above the home screen";
  ui->CloseForm(UIFormName::Canvas_SceneChangeUI);
  Run(2);

  PlayerDataManger& player = PlayerDataManger::Instance();
  // Both colours are wiped first, so that the values found after the tap must have been written by
  // it.
  player.ButterLeveCloro = player.ButterLeveWCloro = engine::Color{0, 0, 0, 0};
  ASSERT_TRUE(Tap(std::string(kHome) + "Bg/PlayBtn"));
  Run(1);
  const ButterCloroRandom& colours = ButterCloroRandom::Instance();
  ASSERT_EQ(colours.colorList.size(), 6u);
  // Body and glow are read with the same index from their two lists, so a pair drawn from
  // different places fails here.
  EXPECT_EQ(player.ButterLeveCloro, colours.colorList.at(static_cast<size_t>(colours.index)));
  EXPECT_EQ(player.ButterLeveWCloro, colours.colorListWK.at(static_cast<size_t>(colours.index)))
      << "play draws a matching body and glow pair for the level";
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_MainUI)) << "play closes the home screen";
  std::vector<std::string> sent = Analytics();
  // Cuts the list to its first three entries. The minimum keeps a shorter list from being padded
  // with empty strings.
  sent.resize(std::min<size_t>(sent.size(), 3));  // the play screen reports itself after these
  // Settings and the scene chooser were tapped too, but they report no event, so the cash button
  // follows directly after the home page.
  EXPECT_EQ(sent, (std::vector<std::string>{"show_home_page", "click_cash_entrance", "click_start"}));
  int clicks = 0;
  // Counts by a part of the clip name. Settings, cash, scene and play were each tapped once, which
  // makes four.
  for (const auto& p : silent->played())
    if (p.clip.find("btn_click") != std::string::npos) ++clicks;
  EXPECT_EQ(clicks, 4) << "every button clicks";
}

}  // namespace
