/*
 * Opens the cash-out screen with several balances and checks that its buttons only answer with a
 * toast and leave the money alone. Each round sets the balance, opens the screen, taps its three
 * buttons and compares the toast layer, the recorded analytics and the balance. Toasts and click
 * sounds build up across taps, so toasts are counted relative to the start of a round and clicks
 * over the whole test.
 */
#include "game/screens/CashOutCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Engine.h"
#include "game/ToastItem.h"
#include "game/UIFormName.h"
#include "game/screens/ScreenFixture.h"

namespace {

constexpr const char* kCash = "UIRoot/Canvas_CashOut/Bg/";

class CashOutCtrlTest : public gametest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The answers appear on the toast form, so it has to be open before a button is tapped.
    ui->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
  }
  // The texts of every toast on the layer, oldest first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (ToastItem* t : engine::Engine::Get().FindObjectsOfType<ToastItem>())
      for (engine::Text* text : t->gameObject()->GetComponentsInChildren<engine::Text>(true)) out.push_back(text->text());
    return out;
  }
};

TEST_F(CashOutCtrlTest, ShowsTheBalanceWithTwoDecimalsAndBothButtonsOnlySayNothingIsPaidOut) {
  struct Case {
    float balance;
    const char* shown;
    const char* remark;
  };
  const std::string answer = ResManager::GetTolvarinStringById(TextKeys::TextId::CashOutAnswer, nullptr, 0);
  // Two empty toasts would match an empty answer, so the text must exist first.
  ASSERT_FALSE(answer.empty());
  // The screen pads to two decimals while the analytics remark drops trailing zeros: 1.5 is shown
  // as 1.50 and reported as 1.5.
  for (const Case& c : {Case{1.5f, "1.50", "1.5"}, Case{0.f, "0.00", "0"}, Case{0.1f, "0.10", "0.1"}, Case{25.f, "25.00", "25"}}) {
    SCOPED_TRACE(c.shown);
    PlayerDataManger::Instance().set_MoneyNumber(c.balance);
    // Cleared before opening, so the single event expected below also shows that opening the
    // screen reports nothing.
    host::SimulatedHost::Get().analytics().ClearRecorded();
    CashOutCtrl* screen = Open<CashOutCtrl>(UIFormName::Canvas_CashOut);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->MoneyText && screen->CashOutBtn && screen->ExchangeBtn && screen->CloseBtn);
    EXPECT_EQ(screen->MoneyText->text(), c.shown);
    // The figure carries the same dollar sign as the home screen's button, just before it.
    engine::Transform* sign = screen->MoneyText->transform()->Find("Currency");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->gameObject()->GetComponent<engine::Text>()->text(), "$");
    EXPECT_TRUE(sign->gameObject()->activeInHierarchy());

    // New toasts come after the older ones, so this count is the index of the first tap's toast
    // and the next index belongs to the second.
    const size_t before = Toasts().size();
    ASSERT_TRUE(Tap(std::string(kCash) + "CashOutBtn"));
    ASSERT_TRUE(Tap(std::string(kCash) + "ExchangeBtn"));
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), before + 2);
    EXPECT_EQ(toasts[before], answer);
    EXPECT_EQ(toasts[before + 1], answer);
    const auto& sent = host::SimulatedHost::Get().analytics().recorded();
    ASSERT_EQ(sent.size(), 1u) << "only the cash-out button reports";
    EXPECT_EQ(sent[0].event, "click_cashout_btn");
    EXPECT_EQ(sent[0].remark1, c.remark);
    EXPECT_EQ(PlayerDataManger::Instance().MoneyNumber(), c.balance) << "nothing is paid out";
    EXPECT_TRUE(IsOpen(UIFormName::Canvas_CashOut));

    ASSERT_TRUE(Tap(std::string(kCash) + "CloseBtn"));
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_CashOut));
    Run(70);  // the toasts go
  }
  int clicks = 0;
  for (const auto& p : silent->played()) clicks += p.clip.find("btn_click") != std::string::npos;
  // Four balances with three taps each, on cash-out, exchange and close, give 12 clicks.
  EXPECT_EQ(clicks, 12);
}

}  // namespace
