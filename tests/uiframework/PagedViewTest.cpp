// Paged scroll views: swipes and slow drags on the snapping page view, its wrap-around moves, the
// auto-playing page dots, the forwarder that steers one of two nested scroll views, and the pager
// that tells the screen it belongs to which page it shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/ScrollViewListener.h"
#include "uiframework/ScrollViewPage.h"
#include "uiframework/ScrollViewPageBar.h"
#include "uiframework/UIDoubleScrollRect.h"

namespace {

class PagedViewTest : public uitest::UiTest {
 protected:
  // Build sets both; they sit on the same object, and the bar follows the page view's index.
  ScrollViewPage* page = nullptr;
  ScrollViewPageBar* bar = nullptr;
  std::vector<int> announced;

  // A 500-wide view over `pages` pages of 500, with the dots bar beside it.
  void Build(int pages) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    engine::GameObject* sv = engine::GameObject::Create("Pages", true);
    sv->transform()->SetParent(canvas->transform(), false);
    RT(sv)->set_sizeDelta({500, 300});
    sv->AddComponent<engine::Image>();
    // Kept inactive until the content, the dots and the settings are in, so that the components
    // wake up with their fields filled.
    sv->SetActive(false);
    engine::GameObject* content = engine::GameObject::Create("Content", true);
    content->transform()->SetParent(sv->transform(), false);
    // Anchored and pivoted at its left edge, the content shows its start at position 0. Five pages
    // make it 2500 wide, of which 2000 can scroll past a 500-wide view, so one page is 500 / 2000
    // = 0.25 of the normalised range.
    RT(content)->set_anchorMin({0, 0.5f});
    RT(content)->set_anchorMax({0, 0.5f});
    RT(content)->set_pivot({0, 0.5f});
    RT(content)->set_sizeDelta({500.f * static_cast<float>(pages), 300});
    RT(content)->set_anchoredPosition({0, 0});
    for (int i = 0; i < pages; ++i) MakeImage("Page" + std::to_string(i), content->transform(), {250.f + 500.f * static_cast<float>(i), 0}, {500, 300});
    page = sv->AddComponent<ScrollViewPage>();
    page->set_content(RT(content));
    page->set_vertical(false);
    // Without inertia a released view does not glide on by itself, so what moves it after a drag
    // is the snapping to a page.
    page->set_inertia(false);
    page->onPageIndexChange += [this](int i) { announced.push_back(i); };
    engine::GameObject* dots = engine::GameObject::Create("Dots", true);
    dots->transform()->SetParent(canvas->transform(), false);
    dots->AddComponent<engine::ToggleGroup>();
    engine::GameObject* dot = MakeImage("Dot", dots->transform(), {}, {20, 20})->gameObject();
    dot->AddComponent<engine::Toggle>()->set_group(dots->GetComponent<engine::ToggleGroup>());
    bar = sv->AddComponent<ScrollViewPageBar>();
    bar->tipsRoot = engine::Handle<engine::RectTransform>(RT(dots));
    // This dot is the template that further dots are made from; it stays under the root as a
    // hidden child and counts in childCount.
    bar->tipsItemPfb = engine::Handle<engine::GameObject>(dot);
    // Pages must not turn on their own during the swipe tests; the playing test calls Play itself.
    bar->playOnAwake = false;
    sv->SetActive(true);
    Frames(1);
  }
  // A drag whose steps are `step`, ending with the view at `at`; `pause` seconds pass before the end.
  void Drag(engine::Vector2 step, float at, float pause = 0) {
    engine::PointerEventData e;
    page->OnBeginDrag(e);
    // The step decides whether the drag is a swipe. The position is then set outright, so the end
    // point does not depend on how far the step moved the view.
    e.delta = step;
    page->OnDrag(e);
    page->set_horizontalNormalizedPosition(at);
    // The drag is still open while these frames pass, which lets a swipe grow old: 0.3 s is 18
    // frames, beyond the 0.25 s limit.
    Frames(static_cast<int>(pause * 60));
    e.delta = {};
    page->OnEndDrag(e);
  }
  // Reads only the dots in use, in page order; parked ones and the template are not in _useItems.
  std::vector<bool> Dots() {
    std::vector<bool> on;
    for (auto& t : bar->_useItems) on.push_back(t->isOn());
    return on;
  }
};

TEST_F(PagedViewTest, SwipesTurnOnePageAndSlowDragsSettleOnTheNearest) {
  Build(5);
  struct Case {
    const char* what;
    int from;
    engine::Vector2 step;
    float at;
    float pause;
    int page;
  };
  // Pages rest at 0, 0.25, 0.5, 0.75 and 1. A swipe counts from the starting page, whatever is
  // nearest: from page 1 it ends at 0.3, nearest page 1, yet turns to 2. Without a swipe the end
  // position decides: 0.3 is nearest 0.25, so page 1. The ties are 0.125, halfway between pages 0
  // and 1, and 0.875, halfway between 3 and 4. Steps of 0.05 are too small to be swipes.
  const std::vector<Case> cases = {
      {"swipe left on the last page stays", 4, {-40, 0}, 1.f, 0, 4},
      {"swipe left turns forward", 1, {-40, 5}, 0.3f, 0, 2},
      {"swipe right turns back", 2, {40, 0}, 0.45f, 0, 1},
      {"an upward step is no swipe", 2, {0, 40}, 0.3f, 0, 1},
      {"a 45-degree step is no swipe", 0, {-30, 30}, 0.3f, 0, 1},
      {"a swipe older than 0.25 s is a slow drag", 1, {-40, 0}, 0.6f, 0.3f, 2},
      {"a slow drag ending nearest the last page", 0, {-0.05f, 0}, 0.9f, 0, 4},
      {"a tie goes to the earlier page", 2, {-0.05f, 0}, 0.125f, 0, 0},
      {"except that the last page wins its tie", 0, {-0.05f, 0}, 0.875f, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page->MoveToIndex(c.from);
    // Lets the view settle on the starting page, so that one case's glide does not run into the
    // next.
    Frames(60);
    Drag(c.step, c.at, c.pause);
    EXPECT_EQ(page->Index(), c.page);
    EXPECT_FLOAT_EQ(page->closestHorizontalNormalPosition, 0.25f * static_cast<float>(c.page));
    // At rest the view closes 0.35 of the way each frame.
    const float before = page->horizontalNormalizedPosition();
    Frames(1);
    // For the second case the view goes from 0.3 towards 0.5, and one frame takes it to 0.3 + 0.2
    // * 0.35 = 0.37.
    EXPECT_NEAR(page->horizontalNormalizedPosition(), before + (0.25f * static_cast<float>(c.page) - before) * 0.35f, 2e-3);
    // Each frame leaves 0.65 of the gap, so after 60 more practically nothing is left.
    Frames(60);
    EXPECT_NEAR(page->horizontalNormalizedPosition(), 0.25f * static_cast<float>(c.page), 1e-3);
  }
}

TEST_F(PagedViewTest, MovesWrapAroundAndAnnounceChanges) {
  Build(5);
  page->MoveToIndex(4);
  // Stepping past either end wraps, unlike a swipe on the last page, which stays there.
  page->MoveToNext();
  EXPECT_EQ(page->Index(), 0);
  page->MoveToL();
  EXPECT_EQ(page->Index(), 4);
  // An index beyond the end is clamped to the last page, not wrapped. The page was already 4, so
  // nothing is announced and the list below ends with the 4 from MoveToL.
  page->MoveToIndex(9);
  EXPECT_EQ(page->Index(), 4);
  EXPECT_FLOAT_EQ(page->closestHorizontalNormalPosition, 1);
  EXPECT_EQ(announced, (std::vector<int>{4, 0, 4}));
  // Five pages have four gaps between them: 1 / 4 = 0.25.
  EXPECT_FLOAT_EQ(page->CalcPerNormalPositionLength(), 0.25f);
}

TEST_F(PagedViewTest, AViewWithoutPagesStaysOnPageZero) {
  Build(0);
  page->MoveToNext();
  page->MoveToIndex(3);
  EXPECT_EQ(page->Index(), 0);
  EXPECT_TRUE(announced.empty());
  // With no pages there is no gap to measure, and callers get 0.
  EXPECT_EQ(page->CalcPerNormalPositionLength(), 0);
}

TEST_F(PagedViewTest, DotsFollowThePageAndThePagesPlayByThemselves) {
  Build(4);
  bar->SetTipsCount(4);
  EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false, false}));
  page->MoveToIndex(2);
  // The bar was not called here; it hears of the new page from the page view.
  EXPECT_EQ(Dots(), (std::vector<bool>{false, false, true, false}));
  bar->OnPageIndexChange(7);  // no such dot
  EXPECT_EQ(Dots(), (std::vector<bool>{false, false, true, false}));
  // Dots are kept for reuse: fewer and then more makes no new objects.
  bar->SetTipsCount(2);
  // Dropping to no dots parks them all, and the next call for four must bring them back.
  bar->SetTipsCount(0);
  EXPECT_TRUE(bar->_useItems.empty());
  bar->SetTipsCount(4);
  EXPECT_EQ(bar->tipsRoot->childCount(), 5);  // the hidden template and four dots
  // Playing: a turn every 3 s, held back while a finger drags.
  bar->loop = false;
  // 170 frames are about 2.8 s, just short of a turn. The drag then lasts 2 s, so the 3 s would
  // run out in the middle of it if dragging did not hold the turn back.
  bar->Play();
  Frames(170);
  EXPECT_EQ(page->Index(), 2);
  engine::PointerEventData e;
  page->OnBeginDrag(e);
  page->OnDrag(e);
  Frames(120);
  page->OnEndDrag(e);
  EXPECT_EQ(page->Index(), 2);
  // 185 frames are about 3.1 s, enough for one turn after the drag has ended.
  Frames(185);
  EXPECT_EQ(page->Index(), 3);
  EXPECT_FALSE(bar->isPlaying()) << "without loop one turn ends the play";
  // More than another 3 s passes, so a play that had not ended would turn again.
  Frames(200);
  EXPECT_EQ(page->Index(), 3);
}

TEST_F(PagedViewTest, TheForwarderEnablesTheViewThatMatchesTheDrag) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  auto view = [&](const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name, true);
    g->transform()->SetParent(canvas->transform(), false);
    auto* s = g->AddComponent<engine::ScrollView>();
    engine::GameObject* c = engine::GameObject::Create("Content", true);
    c->transform()->SetParent(g->transform(), false);
    s->set_content(RT(c));
    return s;
  };
  engine::ScrollView* h = view("Rows");
  engine::ScrollView* v = view("Page");
  // The forwarder is not a child of either view and reaches them only through its two handles.
  auto* fwd = engine::GameObject::Create("Item", true)->AddComponent<UIDoubleScrollRect>();
  fwd->hScroll = engine::Handle<engine::ScrollView>(h);
  fwd->vScroll = engine::Handle<engine::ScrollView>(v);
  struct Case {
    engine::Vector2 step;
    bool sideways;
  };
  // The larger of the two distances decides, whatever its sign: (-5, -4) is sideways. An even (10,
  // 10) goes to the vertical view.
  for (Case c : {Case{{10, 0}, true}, Case{{-10, 1}, true}, Case{{0, 10}, false}, Case{{10, 10}, false},
                 Case{{0, -3}, false}, Case{{-5, -4}, true}}) {
    SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y);
    engine::PointerEventData e;
    fwd->OnBeginDrag(e);
    e.delta = c.step;
    fwd->OnDrag(e);
    EXPECT_EQ(h->enabled(), c.sideways);
    EXPECT_EQ(v->enabled(), !c.sideways);
    // The end of a drag enables both views again. Without that, the view switched off by one drag
    // would still be off when the next begins.
    fwd->OnEndDrag(e);
    EXPECT_TRUE(h->enabled() && v->enabled());
  }
}

// Stands in for the how-to-play screen, the game's controller that the pager tells its page.
struct HelpScreen : CUIComponent {
  // Page numbers as the hook passes them, counted from 1: nowindex 1 arrives as 2.
  std::vector<int> shown;
};

class PagerTest : public uitest::UiTest {
 protected:
  // The hook is static and outlives the fixture, so it is cleared here; the test without a hook
  // relies on finding none.
  void TearDown() override {
    ScrollViewListener::showPosType = nullptr;
    UiTest::TearDown();
  }
  // A 500-wide view over three pages, its label and the screen it belongs to.
  void Build() {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    help = canvas->gameObject()->AddComponent<HelpScreen>();
    engine::GameObject* sv = engine::GameObject::Create("Pages", true);
    sv->transform()->SetParent(canvas->transform(), false);
    RT(sv)->set_sizeDelta({500, 300});
    // Inactive until the pager has its content, label and screen, since the label must show the
    // first page before any drag.
    sv->SetActive(false);
    engine::GameObject* content = engine::GameObject::Create("Content", true);
    content->transform()->SetParent(sv->transform(), false);
    RT(content)->set_anchorMin({0, 0.5f});
    RT(content)->set_anchorMax({0, 0.5f});
    RT(content)->set_pivot({0, 0.5f});
    RT(content)->set_sizeDelta({1500, 300});
    for (int i = 0; i < 3; ++i) MakeImage("Page" + std::to_string(i), content->transform(), {250.f + 500.f * static_cast<float>(i), 0}, {500, 300});
    auto* view = sv->AddComponent<engine::ScrollView>();
    view->set_content(RT(content));
    view->set_vertical(false);
    view->set_inertia(false);
    label = engine::GameObject::Create("Label", true)->AddComponent<engine::Text>();
    label->transform()->SetParent(canvas->transform(), false);
    pager = sv->AddComponent<ScrollViewListener>();
    pager->listItem = engine::Handle<engine::GameObject>(content);
    pager->pageNumber = engine::Handle<engine::Text>(label);
    pager->descriptionUICtrl = engine::Handle<CUIComponent>(help);
    sv->SetActive(true);
    Frames(1);
  }
  // The pager compares where the view stood at the start with where it stands at the end, so each
  // position is set just before its call. No frame runs here: the label and the target are
  // expected as soon as the drag ends.
  void DragFromTo(float from, float to) {
    engine::PointerEventData e;
    pager->sRect->set_horizontalNormalizedPosition(from);
    pager->OnBeginDrag(e);
    pager->sRect->set_horizontalNormalizedPosition(to);
    pager->OnEndDrag(e);
  }
  HelpScreen* help = nullptr;
  engine::Text* label = nullptr;
  ScrollViewListener* pager = nullptr;
};

TEST_F(PagerTest, ADragLandsOnAPageThatTheLabelAndTheScreenShow) {
  ScrollViewListener::showPosType = [](CUIComponent& screen, int page) {
    if (auto* h = dynamic_cast<HelpScreen*>(&screen)) h->shown.push_back(page);
  };
  Build();
  // Page i of three rests at i / 2.
  EXPECT_EQ(pager->listPageValue, (std::vector<float>{0.f, 0.5f, 1.f}));
  EXPECT_EQ(label->text(), "1/3");
  // The end position is pushed 0.15 further in the direction of the drag, and the nearest page to
  // that wins: 0.3 + 0.15 = 0.45, nearest 0.5.
  DragFromTo(0.1f, 0.3f);  // leans to 0.45: page 2
  EXPECT_EQ(pager->nowindex, 1);
  EXPECT_FLOAT_EQ(pager->m_targetPos, 0.5f);
  EXPECT_EQ(label->text(), "2/3");
  DragFromTo(0.5f, 0.5f);  // no movement counts as a drag to the left: 0.35, still page 2
  // Again taken as leftward: 0 - 0.15 falls below the range, and the nearest page is the first.
  DragFromTo(0.f, 0.f);
  EXPECT_EQ(label->text(), "1/3");
  // The screen is told after each drag, even when the page is the same, hence 2 twice. The first
  // page shown by Build is not reported.
  EXPECT_EQ(help->shown, (std::vector<int>{2, 2, 1}));
}

// Until the game hands in how its screen is told, or without a screen, the pager only turns.
TEST_F(PagerTest, WithoutTheScreensHookThePagerStillTurns) {
  Build();
  DragFromTo(0.1f, 0.3f);
  EXPECT_EQ(label->text(), "2/3");
  EXPECT_TRUE(help->shown.empty());
  ScrollViewListener::showPosType = [](CUIComponent& screen, int page) {
    if (auto* h = dynamic_cast<HelpScreen*>(&screen)) h->shown.push_back(page);
  };
  // Now the hook is there but the screen is not. The hook takes its screen by reference, so it can
  // only be called when the handle holds one.
  pager->descriptionUICtrl = engine::Handle<CUIComponent>();
  // 0.9 + 0.15 passes the end of the range, and the nearest page is the last.
  DragFromTo(0.5f, 0.9f);
  EXPECT_EQ(label->text(), "3/3");
  EXPECT_TRUE(help->shown.empty());
}

}  // namespace
