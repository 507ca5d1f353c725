#include "game/screens/DescriptionUICtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/PlayFixture.h"
#include "host/SimulatedHost.h"
#include "uiframework/ScrollViewListener.h"

namespace {

constexpr const char* kHowClose = "UIRoot/Canvas_DescriptionUI/Bg/ScrollView/Viewport/Content/HowToPlayBg/Bg/CloseBtn";

class DescriptionUICtrlTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 0);  // a new player
    host::SimulatedHost::Get().analytics().ClearRecorded();
  }
  CUIManager* UI() { return CUIManager::Instance(); }
  bool IsOpen(const char* path) {
    CUIForm* f = UI()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  DescriptionUICtrl* OpenHelp() {
    UI()->OpenForm(UIFormName::Canvas_DescriptionUI, false, true, false);
    Frames(1);
    return UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI);
  }
  int NewPlayerClicks() {
    int n = 0;
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event && *e.event == "click_newplayer") ++n;
    return n;
  }
  struct PageState {
    std::vector<bool> dots, videos;
  };
  static PageState State(DescriptionUICtrl* help) {
    PageState s;
    for (auto& d : help->PosList) s.dots.push_back(d && d->activeSelf());
    for (auto* v : {&help->howVideoPlayer, &help->RecallVideoPlayer, &help->AutoFillVideoPlayer,
                    &help->RearrangeVideoPlayer})
      s.videos.push_back(*v && (*v)->isPlaying());
    return s;
  }
};

TEST_F(DescriptionUICtrlTest, OpensOnPageOneAndEachPageShowsOnlyItsDotAndVideo) {
  engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 1);
  DescriptionUICtrl* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->PosList.size(), 4u);
  const std::vector<std::vector<bool>> expected = {
      {true, false, false, false}, {false, true, false, false}, {false, false, true, false}, {false, false, false, true}};
  EXPECT_EQ(State(help).dots, expected[0]);
  EXPECT_EQ(State(help).videos, expected[0]);
  for (int page : {3, 2, 4, 1}) {
    SCOPED_TRACE(page);
    help->ShowPosType(page);
    EXPECT_EQ(State(help).dots, expected[static_cast<size_t>(page - 1)]);
    EXPECT_EQ(State(help).videos, expected[static_cast<size_t>(page - 1)]);
  }
  help->ShowPosType(3);
  for (int outside : {0, 5, -1}) {
    SCOPED_TRACE(outside);
    help->ShowPosType(outside);
    EXPECT_EQ(State(help).dots, expected[2]);
    EXPECT_EQ(State(help).videos, expected[2]);
  }
}

// A drag that ends between pages settles on the nearer one, and the dots and videos follow it.
TEST_F(DescriptionUICtrlTest, ADragSettlesOnTheNearestPageAndThePageFollows) {
  engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 1);
  DescriptionUICtrl* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  engine::Transform* view = help->transform()->Find("Bg/ScrollView");
  ASSERT_NE(view, nullptr);
  auto* pager = view->gameObject()->GetComponent<ScrollViewListener>();
  auto* content = dynamic_cast<engine::RectTransform*>(view->Find("Viewport/Content"));
  ASSERT_TRUE(pager && content);
  const float page = content->rect().width / 4;
  struct Case {
    float pagesAlong;
    int settled;
  };
  for (Case c : {Case{1.6f, 3}, Case{0.4f, 1}, Case{2.5f, 4}, Case{-0.8f, 1}, Case{7.f, 4}}) {
    SCOPED_TRACE(c.pagesAlong);
    content->set_anchoredPosition({-page * c.pagesAlong, content->anchoredPosition().y});
    engine::PointerEventData drag;
    pager->OnEndDrag(drag);
    Frames(20);
    EXPECT_NEAR(content->anchoredPosition().x, -page * static_cast<float>(c.settled - 1), 0.5f);
    std::vector<bool> only(4, false);
    only[static_cast<size_t>(c.settled - 1)] = true;
    EXPECT_EQ(State(help).dots, only);
    EXPECT_EQ(State(help).videos, only);
  }
}

TEST_F(DescriptionUICtrlTest, FirstCloseOnPlayShrinksIntoThePauseButtonAndReportsOnce) {
  PlayCtrl* play = OpenPlay(2);
  ASSERT_NE(play, nullptr);
  Frames(45);  // the play screen opens the help by itself 700 ms after the board shows
  DescriptionUICtrl* help = UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(kHowClose));
  Frames(1);
  EXPECT_EQ(engine::Preferences::GetInt(DescriptionUICtrl::kGuideKey), 1);
  ASSERT_TRUE(help->Mask);
  EXPECT_EQ(help->Mask->color().a, 0.f);
  Frames(15);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_DescriptionUI)) << "still shrinking";
  EXPECT_EQ(NewPlayerClicks(), 0);
  const engine::Vector3 target = play->PauseBtn->transform()->position();
  Frames(16);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_DescriptionUI));
  EXPECT_EQ(NewPlayerClicks(), 1);
  if (help = UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI); help && help->Bg) {
    const engine::Vector3 at = help->Bg->transform()->position();
    EXPECT_NEAR(at.x, target.x, 1e-3);
    EXPECT_NEAR(at.y, target.y, 1e-3);
  }

  // Every later close is immediate and silent.
  help = OpenHelp();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(kHowClose));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_DescriptionUI));
  EXPECT_EQ(NewPlayerClicks(), 1);
  Frames(60);
  EXPECT_EQ(NewPlayerClicks(), 1);
}

TEST_F(DescriptionUICtrlTest, FirstCloseWithoutPlayClosesAtOnceAndStillRemembers) {
  ASSERT_NE(OpenHelp(), nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(kHowClose));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_DescriptionUI));
  EXPECT_EQ(engine::Preferences::GetInt(DescriptionUICtrl::kGuideKey), 1);
  Frames(40);
  EXPECT_EQ(NewPlayerClicks(), 0);
}

}  // namespace
