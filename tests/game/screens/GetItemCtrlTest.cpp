/*
 * Checks the screen that offers a prop when the player has none left, from its picture to its two
 * ways of paying. GetItemCtrlTest opens it directly through Offer with a type number, taps its
 * buttons, and compares the prop counts, gold, toasts and recorded events before and after. The
 * level clock is held by a flag in the player data, which must be set while the screen is open and
 * released by every way of closing it. GetItemFromPlayTest reaches the same screen from the prop
 * buttons of a running level.
 */
#include "game/screens/GetItemCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RefusedWrite.h"

#include <string>

#include "engine/Engine.h"
#include "engine/assets/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "game/PlayFixture.h"
#include "game/ToastItem.h"
#include "game/screens/ScreenFixture.h"

namespace {

using host::AdPolicy;

constexpr const char* kGetItem = "UIRoot/Canvas_GetItem/";

class GetItemCtrlTest : public gametest::ScreenTest {
 protected:
  // The player data is a singleton, so the clock flag and all three prop counts are set here
  // rather than inherited from an earlier test.
  void SetUp() override {
    ScreenTest::SetUp();
    PlayerDataManger::useSuperSdk = true;
    PlayerDataManger& p = PlayerDataManger::Instance();
    p.isStopTime = false;
    p.set_RecallNumber(0);
    p.set_AutoFillNumber(0);
    p.set_RearrangeNumber(0);
  }
  void TearDown() override {
    PlayerDataManger::useSuperSdk = true;
    PlayerDataManger::Instance().isStopTime = false;
    ScreenTest::TearDown();
  }
  // The type is handed over by the static call that opens the form. One frame runs before the form
  // is looked up for the caller.
  GetItemCtrl* Offer(int type) {
    GetItemCtrl::OpenFor(type);
    Run(1);
    return ui->GetForm<GetItemCtrl>(UIFormName::Canvas_GetItem);
  }
  // Every type other than 1 and 2 counts as the third prop, so the out-of-range 9 used below reads
  // the rearrange count.
  int Props(int type) const {
    PlayerDataManger& p = PlayerDataManger::Instance();
    return type == 1 ? p.RecallNumber() : type == 2 ? p.AutoFillNumber() : p.RearrangeNumber();
  }
  size_t Toasts() const { return engine::Engine::Get().FindObjectsOfType<ToastItem>().size(); }
  size_t Heard(const std::string& event) const {
    size_t n = 0;
    // The comparison binds before the addition, so each matching event adds one and the others add
    // zero.
    for (const std::string& e : Analytics()) n += e == event;
    return n;
  }
};

TEST_F(GetItemCtrlTest, ShowsThePictureOfThePropOnOfferAndHoldsTheClockWhileOpen) {
  struct Case {
    int type;
    const char* picture;
  };
  // Type 9 belongs to no prop: it falls back to the picture of type 3, while ItemType still keeps
  // the 9 it was given.
  for (const Case& c : {Case{1, "UI/item_6"}, Case{2, "UI/item_7"}, Case{3, "UI/item_8"}, Case{9, "UI/item_8"}}) {
    SCOPED_TRACE(c.type);
    GetItemCtrl* screen = Offer(c.type);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->typeImage && screen->CloseBtn && screen->watchBtn && screen->goldBtn);
    EXPECT_EQ(screen->ItemType, c.type);
    ASSERT_NE(screen->typeImage->sprite(), nullptr);
    EXPECT_EQ(screen->typeImage->sprite(), engine::Resources::Load<engine::Sprite>(c.picture));
    EXPECT_TRUE(PlayerDataManger::Instance().isStopTime);
    EXPECT_TRUE(Tap(std::string(kGetItem) + "Bg/CloseBtn"));
    Run(1);
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_GetItem));
    EXPECT_FALSE(PlayerDataManger::Instance().isStopTime) << "the clock runs again whatever the outcome";
    // Leaving by the close button grants nothing, whichever type was on offer.
    EXPECT_EQ(Props(c.type), 0);
  }
  EXPECT_EQ(Heard("show_Acquireitem"), 4u);
}

TEST_F(GetItemCtrlTest, GoldBuysOnePropOfTheKindOnOfferAtTheFullPriceOnly) {
  struct Case {
    int type;
    int gold;
    bool bought;
  };
  ui->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
  // The price is 100, so 250 leaves 150. Each kind is bought once, then 99 is one short and 0 is
  // the empty purse, and both must leave gold and props as they were.
  for (const Case& c : {Case{1, 100, true}, Case{2, 250, true}, Case{3, 100, true}, Case{3, 99, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.gold));
    PlayerDataManger::Instance().set_GoldNumber(c.gold);
    // Props pile up over the rounds: the fourth round starts with one prop of type 3 from the
    // round before, so the checks compare with the count before the tap.
    const int before = Props(c.type);
    ASSERT_NE(Offer(c.type), nullptr);
    const size_t toasts = Toasts();
    EXPECT_TRUE(Tap(std::string(kGetItem) + "Bg/goldBtn"));
    Run(1);
    EXPECT_EQ(Props(c.type), before + (c.bought ? 1 : 0));
    EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), c.bought ? c.gold - 100 : c.gold);
    EXPECT_EQ(IsOpen(UIFormName::Canvas_GetItem), !c.bought);
    EXPECT_EQ(Toasts(), toasts + (c.bought ? 0 : 1));
    // A refused purchase leaves the screen open, so it is closed here before the next offer.
    ui->CloseForm(UIFormName::Canvas_GetItem);
    Run(2);
  }
  EXPECT_EQ(PlayerDataManger::Instance().RecallNumber() + PlayerDataManger::Instance().AutoFillNumber() +
                PlayerDataManger::Instance().RearrangeNumber(),
            3)
      << "one prop per purchase, of the kind on offer";
  // The click is reported before the outcome matters: all five taps count, the two refused ones
  // too.
  EXPECT_EQ(Heard("click_Acquireitem_coins"), 5u);
}

// The price and the prop land together: a prop that cannot be saved costs no gold.
TEST_F(GetItemCtrlTest, APurchaseThatCannotBeSavedCostsNothing) {
  ui->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
  PlayerDataManger::Instance().set_GoldNumber(500);
  // The refusal is set up after the gold is stored, so the 500 is really saved. It names the
  // prop's key and not the gold's, yet the gold must stay whole as well.
  testsupport::RefuseWritesOf(KeyName::RecallNumber);
  ASSERT_NE(Offer(1), nullptr);
  EXPECT_TRUE(Tap(std::string(kGetItem) + "Bg/goldBtn"));
  Run(1);
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 500);
  EXPECT_EQ(Props(1), 0);
  // What the next start finds.
  engine::Preferences::UseFolder(std::filesystem::path(engine::Preferences::Store().path()).parent_path().string());
  // The value in memory was checked above; after the store is opened again on its folder, this one
  // shows that no lowered balance was saved.
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 500);
}

TEST_F(GetItemCtrlTest, AdvertisementGrantsOnceAfterTheRewardAndIgnoresPressesWhilePending) {
  auto& ads = host::SimulatedHost::Get().ads();
  // Three frames of delay leave the first request open while the second press is made.
  ads.SetPolicy(AdPolicy::AfterFrames(AdPolicy::Answer::NoReward, 3));
  GetItemCtrl* screen = Offer(2);
  ASSERT_NE(screen, nullptr);
  Tap(std::string(kGetItem) + "Bg/watchBtn");
  Tap(std::string(kGetItem) + "Bg/watchBtn");
  EXPECT_EQ(ads.requestCount(), 1u) << "a second press while the first is pending asks for nothing";
  Run(10);
  ASSERT_EQ(ads.answered().size(), 1u);
  EXPECT_EQ(ads.answered()[0].info.entrance, "reward_AcquireItem");
  // This request was answered without a reward, so the field tells which kind of advertisement was
  // asked for.
  EXPECT_TRUE(ads.answered()[0].info.rewarded);
  EXPECT_FALSE(screen->watching);
  EXPECT_EQ(Props(2), 0) << "no reward, no prop";
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_GetItem));

  // An immediate answer leaves the 0.3 s wait as the only delay. Two frames are well inside it and
  // the 22 reached below are past its 18.
  ads.SetPolicy(AdPolicy::Now(AdPolicy::Answer::Reward));
  Tap(std::string(kGetItem) + "Bg/watchBtn");
  EXPECT_EQ(ads.requestCount(), 2u);
  Run(2);
  ASSERT_EQ(ads.openCount(), 0u);
  EXPECT_EQ(Props(2), 0) << "the grant waits 0.3 s";
  Run(20);
  EXPECT_EQ(Props(2), 1);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_GetItem));
  EXPECT_FALSE(PlayerDataManger::Instance().isStopTime);
  // Three presses are reported for two requests: the press that was ignored while one was pending
  // still counts as a click.
  EXPECT_EQ(Heard("click_Acquireitem_ad"), 3u);
}

TEST_F(GetItemCtrlTest, WithoutTheHostThePropIsGrantedAtOnce) {
  // With the host off, the watch button grants the prop without a request and without the 0.3 s
  // wait, so one frame is enough.
  PlayerDataManger::useSuperSdk = false;
  ASSERT_NE(Offer(3), nullptr);
  Tap(std::string(kGetItem) + "Bg/watchBtn");
  Run(1);
  EXPECT_EQ(Props(3), 1);
  EXPECT_EQ(host::SimulatedHost::Get().ads().requestCount(), 0u);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_GetItem));
}

// The props of the play screen reach this screen when none of their kind is left.
class GetItemFromPlayTest : public playtest::PlayTest {};

TEST_F(GetItemFromPlayTest, EmptyPropButtonsOfferThatProp) {
  WriteLevel(1, {Row(9)});
  // Marks level 1 as having used its lucky spin, so that no spin triple turns up on this board.
  engine::Preferences::SetInt(KeyName::luckySpinHadUse, 1);
  PlayerDataManger& p = PlayerDataManger::Instance();
  // The counts must be zero before the taps, since a button with props left would not lead to the
  // offer.
  p.set_RecallNumber(0);
  p.set_AutoFillNumber(0);
  p.set_RearrangeNumber(0);
  OpenPlay(1);
  for (auto [button, type] : {std::pair{"Recall", 1}, std::pair{"AutoFill", 2}, std::pair{"Rearrange", 3}}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(engine::InputInjector::TapObject(std::string("UIRoot/Canvas_Play/Bg/DownRoot/") + button));
    Frames(2);
    GetItemCtrl* screen = CUIManager::Instance()->GetForm<GetItemCtrl>(UIFormName::Canvas_GetItem);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ItemType, type);
    EXPECT_TRUE(p.isStopTime);
    // The form is closed directly and not by its button, so the clock is released by the close
    // itself.
    CUIManager::Instance()->CloseForm(UIFormName::Canvas_GetItem);
    Frames(3);
    EXPECT_FALSE(p.isStopTime);
  }
  CUIManager::Instance()->CloseForm(UIFormName::Canvas_Play);
  Frames(3);
}

}  // namespace
