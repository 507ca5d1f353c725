// The phone-prize pop-ups opened from their shipped templates: drawing order, the result's two
// panels and their buttons, the toast's fade, and the view's clock and picture helpers.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "assetsystem/ResManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "rewards/phone/PhoneModuleVew.h"
#include "rewards/phone/PhoneRewardCtrl.h"
#include "rewards/phone/PhoneToast.h"
#include "rewards/phone/UIBase.h"
#include "rewards/phone/UIPathName.h"

namespace {

class PhonePopupTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The opener is shared by all tests and counts its openings, so the count goes back to 0 to
    // make the drawing orders below predictable.
    UIBase::Instance().layOut = 0;
    UIBase::Instance().CloseFromCall = nullptr;
  }
  // The object must carry a Canvas of its own; there is no check for a missing one.
  static int Order(engine::GameObject* go) { return go->GetComponent<engine::Canvas>()->sortingOrder(); }
  // Looks at the object's own flag, not at its parents', and counts a path that is not found as
  // inactive.
  static bool Active(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  // Calls the click handlers directly, without screen positions or hit tests. A missing path fails
  // the test but returns only from this helper.
  static void Click(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    engine::PointerEventData e;
    for (auto* h : t->gameObject()->GetComponents<engine::IPointerClickHandler>()) h->OnPointerClick(e);
  }
};

TEST_F(PhonePopupTest, EachOpeningDrawsAboveTheOnesBeforeItAndPopUpsAboveThePage) {
  UIBase& opener = UIBase::Instance();
  engine::GameObject* under = opener.OpenUIFrome(UIPathName::PhoneTost, nullptr, 0);
  engine::GameObject* first = opener.OpenUIFrome(UIPathName::PhoneReward, nullptr, UIPathName::PhoneUIModleLayOut);
  engine::GameObject* second = opener.OpenUIFrome(UIPathName::PhoneEmaile, nullptr, UIPathName::PhoneUIModleLayOut);
  ASSERT_TRUE(under && first && second);
  // The order is the layer plus the running count, and the count goes on across layers. The first
  // opening in layer 0 gets 1; the next two, in the pop-up layer, end in 2 and 3, far above it.
  EXPECT_EQ(Order(under), 1);
  EXPECT_EQ(Order(first), 10002);
  EXPECT_EQ(Order(second), 10003);
  // A missing template opens nothing and does not count.
  EXPECT_EQ(opener.OpenUIFrome("Phone/PhoneUIPrefab/NoSuchPopUp", nullptr, 1), nullptr);
  EXPECT_EQ(opener.layOut, 3);
}

TEST_F(PhonePopupTest, TheResultShowsItsKindAndAnyOfItsButtonsClosesIt) {
  // Kinds 1 and 2 are wins that show the count, such as "x10", and have one button. Kind 0 is the
  // losing result, whose panel has two buttons, so it is opened twice to try each.
  const struct {
    int kind, count;
    const char* button;
    bool won;
    std::string line;
  } cases[] = {
      {1, 10, "Bg/Btn", true, "x10"},
      {2, 4, "Bg/Btn", true, "x4"},
      {0, 0, "XieBg/CloseBtn", false, ResManager::GetTextById("phone_spin_nobody")},
      {0, 0, "XieBg/Okbtn", false, ResManager::GetTextById("phone_spin_nobody")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.button);
    PhoneRewardCtrl* pop = PhoneRewardCtrl::Open(nullptr, c.kind, c.count);
    ASSERT_NE(pop, nullptr);
    engine::GameObject* root = pop->gameObject();
    EXPECT_EQ(Active(root, "Bg"), c.won);
    EXPECT_EQ(Active(root, "XieBg"), !c.won);
    EXPECT_NE(pop->libaoText->text().find(c.line), std::string::npos) << pop->libaoText->text();
    Click(root, c.button);
    // The pop-up is looked for one frame after the click, when its removal has taken effect.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("PhoneReward"), nullptr);
  }
}

TEST_F(PhonePopupTest, ToastsFadeOnTheirOwnAndALaterOneDrawsAbove) {
  auto open = [](const std::string& text) {
    engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneTost, nullptr, UIPathName::PhoneUIModleLayOut);
    go->GetComponent<PhoneToast>()->ShowPhoneToast(text);
    // A handle turns false once its object is destroyed, whereas a plain pointer would dangle
    // after the toast removes itself.
    return engine::Handle<engine::GameObject>(go);
  };
  auto alpha = [](const engine::Handle<engine::GameObject>& go) {
    return go->transform()->Find("Mask")->gameObject()->GetComponent<engine::CanvasGroup>()->alpha();
  };
  auto first = open("first");
  // The head start puts the two toasts at different points of their lives: after the next 20
  // frames the first has run for 50 and the second for 20.
  Frames(30);
  auto second = open("second");
  EXPECT_GT(Order(second.get()), Order(first.get()));
  EXPECT_EQ(second->transform()->Find("Mask/Text")->gameObject()->GetComponent<engine::Text>()->text(), "second");
  Frames(20);  // the first has begun to fade; the second still shows in full
  EXPECT_GT(alpha(first), 0.f);
  EXPECT_LT(alpha(first), 1.f);
  EXPECT_FLOAT_EQ(alpha(second), 1.f);
  // The limit of 600 frames makes a toast that never goes away fail the check below and not hang
  // the test.
  for (int f = 0; f < 600 && first; ++f) Frames(1);
  EXPECT_FALSE(first) << "the first toast takes itself away";
  ASSERT_TRUE(second) << "each toast keeps its own time";
  // When the first toast has gone, the second is still there but has begun to fade, as it was
  // opened 30 frames later.
  EXPECT_LT(alpha(second), 1.f);
  for (int f = 0; f < 600 && second; ++f) Frames(1);
  EXPECT_FALSE(second);
}

// Works on static helpers only, so it needs no engine fixture.
TEST(PhoneModuleVewTest, CountdownTextsAndTitlePictures) {
  const struct {
    int seconds;
    const char* text;
  } times[] = {{-1, "00:00:00"}, {0, "00:00:00"}, {30, "00:00:30"}, {3725, "01:02:05"}, {86400, "24:00:00"}, {400000, "111:06:40"}};
  // Negative times are shown as zero, and hours do not wrap at a day: 400000 s is 111 * 3600 + 6 *
  // 60 + 40, hence "111:06:40".
  for (const auto& t : times) EXPECT_EQ(PhoneModuleVew::GetMMSSString(t.seconds), t.text) << t.seconds;

  // Some languages use a picture under another spelling, and those without a picture, the empty
  // name included, fall back to English.
  const struct {
    const char* language;
    const char* picture;
  } titles[] = {{"Chinese_tw", "Chinese"}, {"Indonasia", "Indonesia"}, {"Russian", "English"},
                {"Arabic", "Arabic"},       {"German", "English"},     {"", "English"}};
  for (const auto& t : titles)
    EXPECT_EQ(PhoneModuleVew::TitlePicture(t.language), std::string("Phone/UI/Texture/") + t.picture) << t.language;

  // The seconds gone today come from today's own time-zone offset, whatever it was in 1970.
  std::tm local{};
  local.tm_year = 2026 - 1900;
  // Months count from 0, so 6 is July.
  local.tm_mon = 6;
  local.tm_mday = 1;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 30;
  // A negative value lets mktime work out whether summer time applies on that date.
  local.tm_isdst = -1;
  // The extra 999 ms must be cut off and not rounded up: 23:59:30 is 23 * 3600 + 59 * 60 + 30 =
  // 86370 seconds, which leaves 30 until midnight.
  const int64_t ms = static_cast<int64_t>(std::mktime(&local)) * 1000 + 999;
  EXPECT_EQ(PhoneModuleVew::LocalSecondsOfDay(ms), 86370);
  EXPECT_EQ(PhoneModuleVew::GetMMSSString(PhoneModuleVew::kDay - PhoneModuleVew::LocalSecondsOfDay(ms)), "00:00:30");
}

}  // namespace
