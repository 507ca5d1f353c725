/*
 * Exercises the paged help screen: turning its four pages by call, drag, finger and arrow, drawing
 * it in several languages, and closing it for new and returning players. The guide preference
 * selects between the two closings, so it is set before the help opens. A page change has to reach
 * the list position, the label, the dots and the videos, and the helpers gather these for
 * comparison. List movement is eased, so tests run frames before they read the result.
 */
#include "support/TestPictures.h"
#include "game/screens/DescriptionUICtrl.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/render/UiRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/PlayFixture.h"
#include "host/SimulatedHost.h"
#include "rewards/phone/PhoneModuieData.h"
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
  // A form can still be found after its close was asked for, so a pending close counts as not
  // open.
  bool IsOpen(const char* path) {
    CUIForm* f = UI()->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  // Leaves the guide preference as it is, so the caller decides whether a new or a returning
  // player sees the help. The frame lets the opened form update before it is inspected.
  DescriptionUICtrl* OpenHelp() {
    UI()->OpenForm(UIFormName::Canvas_DescriptionUI, false, true, false);
    Frames(1);
    return UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI);
  }
  int NewPlayerClicks() {
    int n = 0;
    // An event may carry no name, so that is checked before it is read.
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event && *e.event == "click_newplayer") ++n;
    return n;
  }
  // Index 0 stands for page 1 in both lists, and exactly one entry in each should be true.
  struct PageState {
    std::vector<bool> dots, videos;
  };
  // Borrows pointers into an open help form and owns none of them, so a pager must be taken again
  // after the form is reopened.
  struct Pager {
    ScrollViewListener* listener = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Text* label = nullptr;
    float pageWidth = 0;
  };
  // Any part that is not found stays null, which is why the tests assert on the pointers before
  // using them.
  static Pager PagerOf(DescriptionUICtrl* help) {
    Pager p;
    engine::Transform* view = help->transform()->Find("Bg/ScrollView");
    if (!view) return p;
    p.listener = view->gameObject()->GetComponent<ScrollViewListener>();
    p.content = dynamic_cast<engine::RectTransform*>(view->Find("Viewport/Content"));
    if (engine::Transform* t = help->transform()->Find("Bg/PageNumber")) p.label = t->gameObject()->GetComponent<engine::Text>();
    // The four pages lie side by side in the content, so one page is a quarter of its width.
    if (p.content) p.pageWidth = p.content->rect().width / 4;
    return p;
  }
  // The help as a returning player opens it, and its pager.
  DescriptionUICtrl* OpenKnownHelp(Pager& p) {
    engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 1);
    DescriptionUICtrl* help = OpenHelp();
    if (help) p = PagerOf(help);
    return help;
  }
  // A missing dot or video player counts as off.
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
  // The order jumps forwards and backwards, so a dot or video left on from a page that is not a
  // neighbour would show.
  for (int page : {3, 2, 4, 1}) {
    SCOPED_TRACE(page);
    help->ShowPosType(page);
    EXPECT_EQ(State(help).dots, expected[static_cast<size_t>(page - 1)]);
    EXPECT_EQ(State(help).videos, expected[static_cast<size_t>(page - 1)]);
  }
  // Page numbers outside 1 to 4 are ignored, so page 3, index 2, must stay as it was.
  help->ShowPosType(3);
  for (int outside : {0, 5, -1}) {
    SCOPED_TRACE(outside);
    help->ShowPosType(outside);
    EXPECT_EQ(State(help).dots, expected[2]);
    EXPECT_EQ(State(help).videos, expected[2]);
  }
}

// A drag leans 0.15 of the list towards its direction before the nearest page is taken, so a
// short drag already turns the page; the list eases there and the label, dots and videos follow.
TEST_F(DescriptionUICtrlTest, ADragLeansTowardsItsDirectionThenEasesOntoThePage) {
  Pager p;
  DescriptionUICtrl* help = OpenKnownHelp(p);
  ASSERT_TRUE(help && p.listener && p.content && p.label);
  // Four pages have three gaps between them, so the stops lie a third of the list apart.
  EXPECT_EQ(p.listener->listPageValue, (std::vector<float>{0.f, 1.f / 3, 2.f / 3, 1.f}));
  EXPECT_EQ(p.label->text(), "1/4");
  // From 0 to 0.1 the lean gives 0.25, nearest to 1/3, so page 2. From 1/3 back to 0.3 it gives
  // 0.15, nearer to 0 than to 1/3, so page 1. From 1/3 to 0.4 it gives 0.55, nearest to 2/3, so
  // page 3. From 2/3 to 0.9 it passes the end and settles on page 4.
  struct Case {
    float from, to;  // normalised positions of the list at the drag's start and end
    int settled;
  };
  // 0.1 of the list is 0.3 of a page: the old nearest-page snap would have stayed on page 1.
  for (Case c : {Case{0, 0.1f, 2}, Case{1.f / 3, 0.3f, 1}, Case{0, 0, 1}, Case{1.f / 3, 0.4f, 3},
                 Case{2.f / 3, 0.9f, 4}, Case{1, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    auto* view = p.listener->sRect.get();
    // The start must be in place before the drag begins, because the direction comes from
    // comparing it with the position at the end.
    view->set_horizontalNormalizedPosition(c.from);
    engine::PointerEventData drag;
    p.listener->OnBeginDrag(drag);
    view->set_horizontalNormalizedPosition(c.to);
    p.listener->OnEndDrag(drag);
    Frames(120);
    // The content moves left as pages advance, so page 3 rests at minus two page widths.
    EXPECT_NEAR(p.content->anchoredPosition().x, -p.pageWidth * static_cast<float>(c.settled - 1), 0.5f);
    EXPECT_EQ(p.label->text(), std::to_string(c.settled) + "/4");
    std::vector<bool> only(4, false);
    only[static_cast<size_t>(c.settled - 1)] = true;
    EXPECT_EQ(State(help).dots, only);
    EXPECT_EQ(State(help).videos, only);
  }
}

// The same through the player's finger: a drag of a third of a page to the left turns to page 2.
TEST_F(DescriptionUICtrlTest, AShortFingerDragTurnsThePage) {
  Pager p;
  DescriptionUICtrl* help = OpenKnownHelp(p);
  ASSERT_TRUE(help && p.listener && p.content && p.label);
  engine::Vector2 centre;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(p.listener->gameObject(), centre));
  // A third of a page split into six moves, scaled from a layout 1334 units high to screen pixels;
  // at a height of 667 each move is half as long. The whole drag is a ninth of the list, about
  // 0.11, and with the lean 0.26, which is nearest to page 2 at 1/3.
  const float step = p.pageWidth / 3 / 6 * engine::Screen::height / 1334.f;
  engine::InputInjector::Down(centre);
  // Each input gets a frame of its own, so the drag arrives as a series of moves and not as one
  // jump.
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    engine::InputInjector::Move({centre.x - step * static_cast<float>(i), centre.y});
    Frames(1);
  }
  engine::InputInjector::Up({centre.x - step * 6, centre.y});
  Frames(120);
  EXPECT_NEAR(p.content->anchoredPosition().x, -p.pageWidth, 0.5f);
  EXPECT_EQ(p.label->text(), "2/4");
  EXPECT_EQ(State(help).dots, (std::vector<bool>{false, true, false, false}));
}

// The arrows turn one page at a time and stop at the ends; label and page follow them.
TEST_F(DescriptionUICtrlTest, ArrowsTurnOnePageAndStopAtTheEnds) {
  Pager p;
  DescriptionUICtrl* help = OpenKnownHelp(p);
  ASSERT_TRUE(help && p.listener && p.content && p.label);
  const std::string bg = "UIRoot/Canvas_DescriptionUI/Bg/";
  struct Case {
    const char* button;
    int page;
  };
  // Each step starts on the page the last one reached. The first tap finds page 1 already at the
  // start and the fifth finds page 4 at the end, so both leave the page alone.
  for (Case c : {Case{"PrePage", 1}, Case{"NextPage", 2}, Case{"NextPage", 3}, Case{"NextPage", 4},
                 Case{"NextPage", 4}, Case{"PrePage", 3}}) {
    SCOPED_TRACE(testing::Message() << c.button << " -> " << c.page);
    ASSERT_TRUE(engine::InputInjector::TapObject(bg + c.button));
    Frames(120);
    EXPECT_NEAR(p.content->anchoredPosition().x, -p.pageWidth * static_cast<float>(c.page - 1), 0.5f);
    EXPECT_EQ(p.label->text(), std::to_string(c.page) + "/4");
    EXPECT_TRUE(State(help).dots[static_cast<size_t>(c.page - 1)]);
  }
}

// The help on its second page after the next arrow, in English, Arabic and Japanese, written beside
// the test program for a look.
TEST_F(DescriptionUICtrlTest, DrawsTheSecondPageInThreeLanguages) {
  engine::Preferences::SetInt(DescriptionUICtrl::kGuideKey, 1);
  // Set before the help opens, so that its layout fits the picture of the same size.
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  const std::string before = PhoneModuieData::Instance().language;
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    // Chosen before opening, and the form is closed at the end of each round, so each language
    // gets a newly opened help. The old value is put back after the loop because the singleton
    // outlives the test.
    PhoneModuieData::Instance().language = language;
    DescriptionUICtrl* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(engine::InputInjector::TapObject("UIRoot/Canvas_DescriptionUI/Bg/NextPage"));
    Frames(90);
    EXPECT_EQ(PagerOf(help).label->text(), "2/4");
    // Only the frame of the picture is drawn.
    engine::UiRenderer::Get().SetTarget(target.renderer());
    Frames(1);
    engine::UiRenderer::Get().SetTarget(nullptr);
    EXPECT_LOOKS_AS_REFERENCE(target.surface(), std::string("help_page2_") + language + ".png");
    UI()->CloseForm(UIFormName::Canvas_DescriptionUI);
    Frames(2);
  }
  PhoneModuieData::Instance().language = before;
}

TEST_F(DescriptionUICtrlTest, FirstCloseOnPlayShrinksIntoThePauseButtonAndReportsOnce) {
  PlayCtrl* play = OpenPlay(2);
  ASSERT_NE(play, nullptr);
  Frames(45);  // the play screen opens the help by itself 700 ms after the board shows
  DescriptionUICtrl* help = UI()->GetForm<DescriptionUICtrl>(UIFormName::Canvas_DescriptionUI);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(kHowClose));
  Frames(1);
  // The guide is remembered on the tap itself, while the shrinking has only begun.
  EXPECT_EQ(engine::Preferences::GetInt(DescriptionUICtrl::kGuideKey), 1);
  ASSERT_TRUE(help->Mask);
  EXPECT_EQ(help->Mask->color().a, 0.f);
  // After 16 frames in all the form is still there and nothing is reported; after 32 it is closed
  // and the one report is out. The report thus belongs to the end of the shrinking.
  Frames(15);
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_DescriptionUI)) << "still shrinking";
  EXPECT_EQ(NewPlayerClicks(), 0);
  const engine::Vector3 target = play->PauseBtn->transform()->position();
  Frames(16);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_DescriptionUI));
  EXPECT_EQ(NewPlayerClicks(), 1);
  // The closed form may already be gone, so its final place is compared only if it can still be
  // found.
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
  // Well past the time the first close took, so a delayed second report would be caught.
  Frames(60);
  EXPECT_EQ(NewPlayerClicks(), 1);
}

TEST_F(DescriptionUICtrlTest, FirstCloseWithoutPlayClosesAtOnceAndStillRemembers) {
  // No play screen is open, so there is no pause button to shrink into.
  ASSERT_NE(OpenHelp(), nullptr);
  ASSERT_TRUE(engine::InputInjector::TapObject(kHowClose));
  Frames(2);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_DescriptionUI));
  EXPECT_EQ(engine::Preferences::GetInt(DescriptionUICtrl::kGuideKey), 1);
  // Longer than the shrinking would take, which shows that this close sends no report later
  // either.
  Frames(40);
  EXPECT_EQ(NewPlayerClicks(), 0);
}

}  // namespace
