// The on-screen advertisement: a countdown earns the reward, the close button before it does not,
// and every way the panel can end answers its listener exactly once.
#include <gtest/gtest.h>

#include "support/TestPictures.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/Application.h"
#include "engine/render/UiRenderer.h"
#include "host/AdPanel.h"
#include "host/HostBridge.h"
#include "HostFixture.h"

using namespace host;
using hosttest::RecordingListener;

namespace {

class AdPanelTest : public hosttest::HostTest {
 protected:
  // The base set-up comes first because the rest works on the host and engine it prepares. The
  // event system and input module are there so that the tests can tap the close button. The policy
  // sends requests to the panel, and the short two-second countdown keeps the frame counts small.
  void SetUp() override {
    HostTest::SetUp();
    engine::UiSystem::Get().Install();
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::StandaloneInputModule>();
    presenter_ = std::make_shared<AdPanelPresenter>();
    Host().ads().SetPresenter(presenter_);
    Host().ads().SetPolicy(AdPolicy::Now(AdPolicy::Answer::Panel));
    Host().ads().SetSeconds(2);
  }
  // The flag picks both the listener's kind and the host method, which must agree. EXPECT is used
  // here because a googletest ASSERT cannot stand in a function that returns a value.
  std::shared_ptr<RecordingListener> Request(bool rewarded, const char* entrance = "reward_addSpin") {
    auto l = std::make_shared<RecordingListener>(rewarded);
    EXPECT_TRUE(HostBridge::Get()
                    .CallStatic(names::kVantaTool, rewarded ? "showRewardAD" : "showFullVideoAD", {true, entrance, l})
                    .ok());
    return l;
  }
  std::string PanelPath(const char* child) { return std::string(AdPanelPresenter::kObjectName) + "/Card/" + child; }
  std::shared_ptr<AdPanelPresenter> presenter_;
};

TEST_F(AdPanelTest, WatchedToTheEndEarnsTheRewardAndThePanelGoes) {
  auto l = Request(true);
  // A request is not shown at once; the panel exists after the next frame.
  Frames(1);
  ASSERT_NE(engine::GameObject::Find(AdPanelPresenter::kObjectName), nullptr);
  auto* count = engine::GameObject::Find(PanelPath("Clock/Countdown"))->GetComponent<engine::Text>();
  EXPECT_EQ(count->text(), "2");
  // The entrance is the game's internal label for where the advertisement was asked for: no text
  // on the panel shows it.
  for (engine::Text* t : engine::GameObject::Find(AdPanelPresenter::kObjectName)->GetComponentsInChildren<engine::Text>(true))
    EXPECT_EQ(t->text().find("reward_addSpin"), std::string::npos) << t->text();
  // With the first frame this makes 61, one second into the count, so the label reads 1 and nobody
  // has been answered. The 62 frames below bring it to 123, just past the 120 of two seconds.
  Frames(60);
  EXPECT_EQ(count->text(), "1");
  EXPECT_TRUE(l->calls().empty());
  Frames(62);
  ASSERT_EQ(l->calls().size(), 1u);
  EXPECT_TRUE(l->calls()[0].fromAd);
  EXPECT_EQ(l->calls()[0].rewardCount, 1);
  EXPECT_EQ(engine::GameObject::Find(AdPanelPresenter::kObjectName), nullptr);
}

TEST_F(AdPanelTest, TheCloseButtonBeforeTheEndGivesNoReward) {
  auto l = Request(true);
  // Half a second into a two-second countdown, so the close comes well before the reward is
  // earned.
  Frames(30);
  ASSERT_TRUE(engine::InputInjector::TapObject(PanelPath("CloseButton")));
  Frames(3);
  ASSERT_EQ(l->calls().size(), 1u);
  EXPECT_EQ(l->calls()[0].rewardCount, 0);
  EXPECT_EQ(engine::GameObject::Find(AdPanelPresenter::kObjectName), nullptr);
  // Runs far beyond the moment the countdown would have ended, to show that a closed panel does
  // not answer a second time.
  Frames(200);
  EXPECT_EQ(l->calls().size(), 1u);
}

TEST_F(AdPanelTest, AFullScreenOneReportsItsCloseAndASecondRequestMeanwhileGetsNoFill) {
  auto first = Request(false, "pauseHome_AD");
  Frames(1);
  // Asked for while the first panel is still up. It is refused as no fill, with fromAd false, and
  // must not disturb the first listener, which hears nothing until its own panel is closed.
  auto second = Request(true);
  Frames(2);
  ASSERT_EQ(second->calls().size(), 1u);
  EXPECT_FALSE(second->calls()[0].fromAd);
  EXPECT_TRUE(first->calls().empty());
  ASSERT_TRUE(engine::InputInjector::TapObject(PanelPath("CloseButton")));
  Frames(3);
  ASSERT_EQ(first->calls().size(), 1u);
  EXPECT_TRUE(first->calls()[0].fromAd);
}

TEST_F(AdPanelTest, APanelTornDownUnansweredStillAnswersOnce) {
  auto l = Request(true);
  Frames(1);
  // Destroys the panel object directly, without a tap or a finished countdown. The listener must
  // still get its one answer, with no reward, and the request must not stay open.
  engine::Engine::Get().DestroyImmediate(engine::GameObject::Find(AdPanelPresenter::kObjectName));
  Frames(2);
  ASSERT_EQ(l->calls().size(), 1u);
  EXPECT_EQ(l->calls()[0].rewardCount, 0);
  EXPECT_EQ(Host().ads().openCount(), 0u);
}

// The picture a player sees: a headless frame written as host_ad_panel.png in the test pictures' folder.
TEST_F(AdPanelTest, ThePanelIsDrawnAboveEverythingElse) {
  // The member initialisers save the current size before the constructor body changes it, and the
  // destructor puts it back even when an ASSERT leaves the test early.
  struct SmallScreen {
    int w = engine::Screen::width, h = engine::Screen::height;
    SmallScreen() { engine::Screen::width = 375, engine::Screen::height = 667; }
    ~SmallScreen() { engine::Screen::width = w, engine::Screen::height = h; }
  } screen;
  // A screen of the game under it, drawn in bright green.
  auto* game = engine::GameObject::Create("GameScreen", true);
  game->AddComponent<engine::Canvas>()->set_sortingOrder(100);
  auto* full = engine::GameObject::Create("Full", true);
  full->transform()->SetParent(game->transform(), false);
  auto* rt = dynamic_cast<engine::RectTransform*>(full->transform());
  // Anchors at the parent's opposite corners with no extra size stretch the image over the whole
  // canvas, so the corner pixel sampled below belongs to the game.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({0, 0});
  full->AddComponent<engine::Image>()->set_color({0.1f, 0.8f, 0.2f, 1});

  auto l = Request(true);
  Frames(30);
  engine::HeadlessTarget target(375, 667);
  // Checked before the target is handed to the renderer, so leaving here does not leave the
  // renderer pointing at a local that is gone.
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Render();
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "host_ad_panel.png");
  // The target is a local object, so it is detached before the test ends; its pixels can still be
  // read below.
  engine::UiRenderer::Get().SetTarget(nullptr);

  engine::Color corner = target.PixelAt(5, 5);    // the game, dimmed
  engine::Color card = target.PixelAt(187, 150);  // the card above it
  // The game's green of 0.8 must fall below 0.3 under the dimming, yet stay ahead of red, which
  // shows that the cover is not opaque.
  EXPECT_LT(corner.g, 0.3f);
  EXPECT_GT(corner.g, corner.r + 0.05f);  // but still seen through
  EXPECT_GT(card.r, 0.9f);
  EXPECT_GT(card.b, 0.85f);
}

}  // namespace
