// Animated widgets and texts: sprite-frame timing, the press effect, the background fit, the link
// pattern and link taps, the typewriter's reveal and completion, and the diamond count-up.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/ui/UiFixture.h"
#include "framework/EventDispatcher.h"
#include "uiframework/HyperlinkText.h"
#include "uiframework/SceneBGAdapter.h"
#include "uiframework/TextTyperAnimation.h"
#include "uiframework/UIBookTween.h"
#include "uiframework/UIButtonTween.h"
#include "uiframework/UIGif.h"
#include "uiframework/UITween.h"

namespace {

// Gives each test its own canvas and puts back the global state that tests here replace: the
// document opener and the engine clock.
class WidgetTest : public uitest::UiTest {
 protected:
  engine::Canvas* canvas = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    HyperlinkText::openDocument = nullptr;  // the game hands its opener in; these tests stand in for it
    // A typing test swaps in a clock with steps of 0.1 s. Setting 1/60 s here keeps later tests on
    // the usual step even if that test stops halfway.
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    UiTest::TearDown();
  }
  // The three sprites share one texture and one rectangle, so they differ only by pointer, which
  // is how the tests recognise the frame shown.
  static std::vector<std::shared_ptr<engine::Sprite>> Frames3() {
    auto tex = std::make_shared<engine::Texture2D>(4, 4, "frames");
    std::vector<std::shared_ptr<engine::Sprite>> v;
    for (int i = 0; i < 3; ++i) v.push_back(engine::Sprite::Create(tex, {0, 0, 4, 4}));
    return v;
  }
  template <class T>
  T* TextOn(const std::string& name, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, true);
    g->transform()->SetParent(canvas->transform(), false);
    RT(g)->set_sizeDelta(size);
    auto* t = g->AddComponent<T>();
    t->set_fontSize(30);
    return t;
  }
  // The screen point over a point in a graphic's local space (the overlay canvas is in pixels).
  static engine::Vector2 ScreenOf(engine::Transform* t, engine::Vector2 local) {
    const engine::Vector3 w = t->TransformPoint({local.x, local.y, 0});
    return {w.x, w.y};
  }
};

// Frames 0, 1, 2 a quarter second apart, frame 2 held 0.25 + 1 s, then frame 0 again.
TEST_F(WidgetTest, SpriteFramesKeepTheirTimesAndTheLoopPause) {
  auto frames = Frames3();
  engine::Image* img = MakeImage("Gif", canvas->transform(), {}, {50, 50});
  // The object stays inactive while the component is added, so the frames and the pause are in
  // place before the animation first runs. Start time is read right after activation.
  img->gameObject()->SetActive(false);
  auto* gif = img->gameObject()->AddComponent<UIGif>();
  gif->frames = frames;
  gif->tweenCD = 1;
  img->gameObject()->SetActive(true);
  const float start = engine::Time::time();
  std::vector<std::pair<int, float>> changes;
  std::shared_ptr<engine::Sprite> shown;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    // Only a change of sprite is recorded. Since shown begins as null, the first frame counts as a
    // change too.
    if (img->sprite() != shown) {
      shown = img->sprite();
      const int idx = static_cast<int>(std::find(frames.begin(), frames.end(), shown) - frames.begin());
      changes.push_back({idx, engine::Time::time() - start});
    }
  }
  // Frame 2 appears at 0.5 s and is held for 0.25 + 1 s, so frame 0 returns at 1.75 s and frame 1
  // at 2 s. The 150 frames last 2.5 s and may record further changes, hence a minimum size and not
  // an exact one.
  const std::vector<std::pair<int, float>> want = {{0, 0}, {1, 0.25f}, {2, 0.5f}, {0, 1.75f}, {1, 2.f}};
  ASSERT_GE(changes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(changes[i].first, want[i].first) << i;
    // The tolerance is one and a half frames, 0.025 s, because a change can only be seen on a
    // frame boundary.
    EXPECT_NEAR(changes[i].second, want[i].second, 1.5 / 60) << i;
  }
}

TEST_F(WidgetTest, TheBookPlaysOnDemandAndStopsAtItsEndWithoutLoop) {
  auto frames = Frames3();
  engine::Image* img = MakeImage("Book", canvas->transform(), {}, {50, 50});
  auto* book = img->gameObject()->AddComponent<UIBookTween>();
  book->uiImg = engine::Handle<engine::Image>(img);
  book->frames = frames;
  book->isLoop = false;
  // Half a second without a request must leave the image without a sprite: unlike the gif, the
  // book does not start by itself.
  Frames(30);
  EXPECT_FALSE(book->isPlaying());
  EXPECT_EQ(img->sprite(), nullptr);
  engine::PointerEventData e;
  // Calls the handler directly, so no hit test or input frame is involved in starting the play.
  book->OnPointerUp(e);
  EXPECT_TRUE(book->isPlaying());
  // Twenty frames are a third of a second, enough for the second sprite. Forty more bring the
  // total to one second, past the end, where the last sprite stays visible.
  Frames(20);
  EXPECT_EQ(img->sprite(), frames[1]);
  Frames(40);
  EXPECT_FALSE(book->isPlaying());
  EXPECT_EQ(img->sprite(), frames[2]);
  book->Play();
  Frames(2);
  EXPECT_EQ(img->sprite(), frames[0]) << "a new play starts at the first frame";
}

TEST_F(WidgetTest, APressedButtonGivesAndComesBack) {
  engine::Image* img = MakeImage("Btn", canvas->transform(), {}, {100, 60});
  // A starting scale other than 1 separates the two rules checked below: the pressed scale is a
  // fixed 0.9, not 0.9 x 2 = 1.8, and the release restores the earlier 2, not 1.
  img->transform()->set_localScale({2, 2, 1});
  auto* tween = img->gameObject()->AddComponent<UIButtonTween>();
  tween->target = engine::Handle<engine::RectTransform>(RT(img->gameObject()));
  engine::Vector2 p;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(img->gameObject(), p));
  engine::InputInjector::Down(p);
  Frames(1);
  EXPECT_EQ(img->transform()->localScale(), (engine::Vector3{0.9f, 0.9f, 1}));
  engine::InputInjector::Up(p);
  Frames(1);
  EXPECT_EQ(img->transform()->localScale(), (engine::Vector3{2, 2, 1}));
}

TEST_F(WidgetTest, TheBackgroundGrowsWithScreensTallerThanTheReference) {
  auto tex = std::make_shared<engine::Texture2D>(8, 8, "bg");
  engine::Image* bg = MakeImage("Bg", canvas->transform(), {}, {10, 10});
  // Starts with anchors stretched over the parent. With such anchors sizeDelta is only a
  // difference from the parent's size, so the adapter has to bring them together before sizeDelta
  // can be the picture's size.
  RT(bg->gameObject())->set_anchorMin({0, 0});
  RT(bg->gameObject())->set_anchorMax({1, 1});
  bg->set_sprite(engine::Sprite::Create(tex, {0, 0, 750, 1334}));
  auto* adapter = bg->gameObject()->AddComponent<SceneBGAdapter>();
  struct Case {
    int w, h;
    float scale;
  };
  // The scale is the screen's height over the height that the 750 x 1334 reference would have at
  // the screen's width. For 750 x 1624 it is 1624 / 1334, about 1.217, giving about 913 x 1624.
  // For 1080 x 1920 the reference height is 1.44 x 1334 = 1920.96, so the scale falls just below
  // 1. One image serves all cases, so a scale must not build on the one before.
  for (Case c : {Case{750, 1334, 1}, Case{750, 1624, 1624.f / 1334}, Case{1080, 1920, 1920 / (1080 / 750.f * 1334)}}) {
    SCOPED_TRACE(c.h);
    engine::Screen::width = c.w;
    engine::Screen::height = c.h;
    adapter->ChangeBGSize(bg);
    EXPECT_EQ(RT(bg->gameObject())->anchorMax(), RT(bg->gameObject())->anchorMin());
    EXPECT_NEAR(RT(bg->gameObject())->sizeDelta().x, 750 * c.scale, 0.01);
    EXPECT_NEAR(RT(bg->gameObject())->sizeDelta().y, 1334 * c.scale, 0.01);
  }
}

TEST_F(WidgetTest, TheLinkPatternFindsLabelsAndAddresses) {
  struct Link {
    int start, end;
    std::string address;
  };
  struct Case {
    const char* what;
    std::string text, output;
    std::vector<Link> links;
  };
  // Link bounds are vertex indices, four per character of the output text, with the tags counted
  // too. In the first case "<color=blue>" has 12 characters, so the label starts at 12 x 4 = 48;
  // the last of its four characters is number 15 and ends at 15 x 4 + 3 = 63. In the UTF-16 case
  // three characters precede the tag, so the start is (3 + 12) x 4 = 60, while counting UTF-8
  // bytes would give 72.
  const std::vector<Case> cases = {
      {"one-character address, two-character label", "<a href=x>[ab]</a>", "<color=blue>[ab]</color>", {{48, 63, "x"}}},
      {"a label with markup inside", "Read <a href=https://a.b/c><b>the rules</b></a> now",
       "Read <color=blue><b>the rules</b></color> now", {{68, 131, "https://a.b/c"}}},
      {"an address with a quote", "<a href=\"https://a.b/?q=1\">go</a>", "<color=blue>go</color>",
       {{48, 55, "\"https://a.b/?q=1\""}}},
      {"an address with a single quote inside", "<a href=https://a.b/it's>x</a>", "<color=blue>x</color>",
       {{48, 51, "https://a.b/it's"}}},
      {"two links", "<a href=1>x</a> and <a href=2>y</a>", "<color=blue>x</color> and <color=blue>y</color>",
       {{48, 51, "1"}, {152, 155, "2"}}},
      {"a label over a line break", "<a href=u>line\nbreak</a>", "<color=blue>line\nbreak</color>", {{48, 87, "u"}}},
      {"the first closing tag ends the label", "<a href=u>a</a>b</a>", "<color=blue>a</color>b</a>", {{48, 51, "u"}}},
      {"characters before count in UTF-16 units", "é汉 <a href=u>z</a>", "é汉 <color=blue>z</color>", {{60, 63, "u"}}},
      {"a space in the address is no link", "<a href=a b>x</a>", "<a href=a b>x</a>", {}},
      {"an empty address is no link", "<a href=>x</a>", "<a href=>x</a>", {}},
      {"an unclosed link is no link", "<a href=u>never closed", "<a href=u>never closed", {}},
      {"plain text", "no links here", "no links here", {}},
  };
  // One object parses all the texts, so each call must replace the links of the call before; the
  // cases without links would otherwise still report old ones.
  HyperlinkText* link = TextOn<HyperlinkText>("Link", {400, 60});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(link->GetOutputText(c.text), c.output);
    // Has to stop the test on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(link->m_HrefInfos.size(), c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(link->m_HrefInfos[i].startIndex, c.links[i].start);
      EXPECT_EQ(link->m_HrefInfos[i].endIndex, c.links[i].end);
      EXPECT_EQ(link->m_HrefInfos[i].name, c.links[i].address);
    }
  }
}

// Drawn, the text shows the configured link whatever was assigned; a tap on the label reports the
// address and hands it, without quotes, to the document opener (which is the game's, and decides
// what it opens).
TEST_F(WidgetTest, ATapOnTheLabelReportsTheAddressAndHandsItUnquotedToTheOpener) {
  // Static, so the opener can reach it without a capture. It therefore keeps its contents between
  // cases and is cleared at the start of each.
  static std::vector<std::string> opened;
  HyperlinkText::openDocument = [](const std::string& a) {
    opened.push_back(a);
    return true;
  };
  struct Case {
    std::string link;
    std::vector<std::string> opened;
  };
  for (const Case& c : {Case{"x", {"x"}}, Case{"https://example.com/help", {"https://example.com/help"}},
                        Case{"\"https://example.com/q\"", {"https://example.com/q"}},
                        Case{"file:///etc/passwd", {"file:///etc/passwd"}}}) {
    SCOPED_TRACE(c.link);
    opened.clear();
    HyperlinkText* link = TextOn<HyperlinkText>("Link", {400, 60});
    link->mLink = c.link;
    link->mName = "ab";
    std::vector<std::string> clicked;
    link->onHrefClick() += [&clicked](const std::string& a) { clicked.push_back(a); };
    link->set_text("anything");
    // Asking for the mesh builds the text at once, without a frame. The output text, the links and
    // their boxes read below come from this pass.
    link->mesh();
    EXPECT_EQ(link->text(), "<a href=" + c.link + ">[ab]</a>");
    EXPECT_EQ(link->m_OutputText, "<color=blue>[ab]</color>");
    ASSERT_EQ(link->m_HrefInfos.size(), 1u);
    ASSERT_FALSE(link->m_HrefInfos[0].boxes.empty());
    // The box is in the text's local space, so each tap point is converted to screen pixels first.
    // The first tap keeps the box's middle height and lies 30 to the right of its edge, so only x
    // makes it a miss.
    const engine::Rect box = link->m_HrefInfos[0].boxes[0];
    EXPECT_GT(box.width, 10);
    // Outside the label nothing happens.
    engine::InputInjector::Tap(ScreenOf(link->transform(), {box.xMax() + 30, box.center().y}));
    Frames(1);
    EXPECT_TRUE(clicked.empty());
    engine::InputInjector::Tap(ScreenOf(link->transform(), box.center()));
    Frames(1);
    // The click report keeps the address exactly as configured, quotes included; only the opener
    // receives it without them.
    EXPECT_EQ(clicked, std::vector<std::string>{c.link});
    EXPECT_EQ(opened, c.opened);
    // The next case puts its text at the same place, so this one has to be gone before the next
    // tap.
    engine::Object::Destroy(link->gameObject());
    Frames(1);
  }
}

// Counts the end of typing on both channels, the OnComplete callback and the global tweening
// event, so that tests can require exactly one signal on each.
class TyperTest : public WidgetTest {
 protected:
  int completions = 0, events = 0;
  // Starts as true, so a false seen later must have come from a notification. The any_cast throws
  // if the event carries anything but a bool.
  bool eventData = true;
  // Kept as a member so that SetUp and TearDown hand the dispatcher the same delegate.
  engine::Delegate<void(Notification&)> listener = engine::Delegate<void(Notification&)>::Keyed(
      this, this, [this](Notification& n) {
        ++events;
        eventData = std::any_cast<bool>(n.Data);
      });
  void SetUp() override {
    WidgetTest::SetUp();
    EventDispatcher::AddMessageListener(TextTyperAnimation::kTweeningEvent, listener);
  }
  void TearDown() override {
    // The dispatcher outlives the fixture, and the listener captures this, so it must be removed
    // before the fixture is destroyed.
    EventDispatcher::RemoveMessageListener(TextTyperAnimation::kTweeningEvent, listener);
    WidgetTest::TearDown();
  }
  TextTyperAnimation* Typer(const std::string& text) {
    auto* t = TextOn<TextTyperAnimation>("Typer", {700, 200});
    t->set_text(text);
    t->OnComplete = [this] { ++completions; };
    return t;
  }
  static std::vector<float> Alphas(TextTyperAnimation* t) {
    std::vector<float> a;
    for (const auto& v : t->mesh().vertices()) a.push_back(v.color.a);
    return a;
  }
};

// 55 characters type at 110 a second: 0.5 s. A long frame late in the typing still completes once.
TEST_F(TyperTest, TypesAtItsPaceAndCompletesOnce) {
  for (bool longFrame : {false, true}) {
    SCOPED_TRACE(longFrame);
    completions = events = 0;
    TextTyperAnimation* t = Typer(std::string(55, 'a'));
    t->DoTyperTween();
    EXPECT_FLOAT_EQ(t->tweenDuration, 0.5f);
    EXPECT_EQ(t->Progress(), 0);
    int frames = 0;
    // The limit of 100 frames keeps a typer that never finishes from hanging the test; the checks
    // after the loop then fail instead.
    while (t->isTween && frames < 100) {
      // After 25 frames typing stands at about 0.417 of 0.5 s. One step of 0.1 s jumps over the
      // end to 0.517 s, and the normal clock returns for the frames that follow.
      if (longFrame && frames == 25) {
        engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(0.1));
        Frames(1);
        engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
      } else {
        Frames(1);
      }
      ++frames;
    }
    if (!longFrame) {
      EXPECT_NEAR(frames, 30, 2);
    }
    EXPECT_GE(t->Progress(), 0.999f);
    // Ten further frames give a second completion the chance to show up before the counters are
    // read.
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(eventData);
    t->StopTyperTween();  // no longer typing: nothing more
    EXPECT_EQ(completions, 1);
    engine::Object::Destroy(t->gameObject());
    Frames(1);
  }
  // The shortest texts still take 0.4 s; stopping shows all at once and completes.
  TextTyperAnimation* t = Typer("hi");
  // Two characters at 110 a second would need only 0.018 s, so the lower limit of 0.4 s applies.
  // Five frames are 0.083 s, which means the stop arrives in the middle of typing.
  t->DoTyperTween();
  EXPECT_FLOAT_EQ(t->tweenDuration, 0.4f);
  Frames(5);
  t->StopTyperTween();
  EXPECT_EQ(t->Progress(), 1);
  // The counters were last reset before the long-frame run, which added one to each; this stop
  // adds the second.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(events, 2);
}

// Four characters are 16 vertices; m = 16 x progress, halves to the even count. A quad whose last
// vertex is q shows its first and fourth vertex from m >= q, its second and third from m >= q + 1.
TEST_F(TyperTest, TheRevealFollowsTheVertexCount) {
  TextTyperAnimation* t = Typer("abcd");
  // Each list holds the alphas of one character's four vertices. In half, the first and fourth are
  // visible and the second and third are not.
  const std::vector<float> none(4, 0), all(4, 1), half = {1, 0, 0, 1};
  auto join = [](std::initializer_list<std::vector<float>> parts) {
    std::vector<float> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  };
  struct Case {
    float progress;
    std::vector<float> alphas;
  };
  // The quads end at vertices 3, 7, 11 and 15. Progress 0.5 gives m = 8, which passes 7 + 1 and
  // shows two whole characters. With m = 7 the second quad has only its outer pair. With m = 2
  // even the first quad, ending at 3, stays hidden.
  for (const Case& c : {Case{0, join({none, none, none, none})}, Case{0.5f, join({all, all, none, none})},
                        Case{0.4375f, join({all, half, none, none})},    // m = 7
                        Case{0.46875f, join({all, all, none, none})},    // m = 7.5 -> 8
                        Case{0.15625f, join({none, none, none, none})},  // m = 2.5 -> 2
                        Case{1, join({all, all, all, all})}}) {
    SCOPED_TRACE(c.progress);
    t->set_Progress(c.progress);
    EXPECT_EQ(Alphas(t), c.alphas);
  }
  // Progress beyond the range is limited to 1.
  t->set_Progress(7);
  EXPECT_EQ(t->Progress(), 1);
}

TEST_F(TyperTest, ShakingMovesEachLetterALittle) {
  TextTyperAnimation* t = Typer("shake");
  // Reveals the whole text without typing, so the positions stored next are those of the text at
  // rest.
  t->set_Progress(1);
  std::vector<engine::Vector3> still;
  for (const auto& v : t->mesh().vertices()) still.push_back(v.position);
  t->DoShake();
  Frames(3);
  const auto& moved = t->mesh().vertices();
  ASSERT_EQ(moved.size(), still.size());
  bool any = false;
  for (size_t i = 0; i < still.size(); ++i) {
    // Each vertex may move by at most 2 units on either axis; the extra 0.0001 allows for float
    // rounding.
    EXPECT_LE(std::abs(moved[i].position.x - still[i].x), 2.0001f);
    EXPECT_LE(std::abs(moved[i].position.y - still[i].y), 2.0001f);
    any = any || !(moved[i].position == still[i]);
  }
  // Staying within the limit would also hold for a text that never moved, so at least one vertex
  // must differ.
  EXPECT_TRUE(any);
  // At 60 frames a second, 125 frames are about 2.08 s, just past the tick.
  Frames(125);  // the 2-s tick after typing ends the shaking
  EXPECT_FALSE(t->isShake);
}

TEST_F(WidgetTest, TheDiamondGainFliesIconsThenCountsUp) {
  engine::Image* icon = MakeImage("Diamond", canvas->transform(), {0, 300}, {60, 60});
  auto* label = TextOn<engine::Text>("Number", {200, 60});
  label->set_text("7");
  auto* tween = engine::GameObject::Create("Tween")->AddComponent<UITween>();
  // Neither an unchanged amount nor a drop from 9 to 3 is a gain. No icon may fly, and the label
  // keeps the text it had, not even taking the new value 3.
  tween->AddDiamond(icon, label, 7, 7);
  tween->AddDiamond(icon, label, 9, 3);
  Frames(5);
  EXPECT_EQ(icon->transform()->childCount(), 0);
  EXPECT_EQ(label->text(), "7");
  tween->AddDiamond(icon, label, 7, 12);
  int most = 0;
  std::vector<int> shown;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    most = std::max(most, icon->transform()->childCount());
    const int n = std::stoi(label->text());
    // Stores a number only when it differs from the last one, so the list is the sequence of
    // values shown. The label must hold a plain integer on each frame, or stoi throws.
    if (shown.empty() || shown.back() != n) shown.push_back(n);
  }
  EXPECT_GT(most, 0);
  // A gain of 5 puts at most five icons in flight at once.
  EXPECT_LE(most, 5);
  EXPECT_EQ(icon->transform()->childCount(), 0) << "every icon has flown in";
  // The first recorded value is still the old amount, so the label does not jump when the gain is
  // announced. The sorted check then rules out any step backwards on the way to 12.
  EXPECT_EQ(shown.front(), 7);
  EXPECT_EQ(shown.back(), 12);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

}  // namespace
