#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tweens::KillAll();
    Time::setTimeScale(1);
  }
  void TearDown() override {
    Tweens::KillAll();
    Time::setTimeScale(1);
    EngineTest::TearDown();
  }
};

struct EaseCase {
  Ease ease;
  float param;
  float t;
  float expected;
};

TEST(EaseValueTest, ValuesAtChosenTimes) {
  const EaseCase cases[] = {
      {Ease::Linear, NAN, 0.25f, 0.25f},
      {Ease::InQuad, NAN, 0.5f, 0.25f},
      {Ease::OutQuad, NAN, 0.5f, 0.75f},
      {Ease::Default, NAN, 0.5f, 0.75f},  // the default is quadratic out
      {Ease::InOutQuad, NAN, 0.25f, 0.125f},
      {Ease::InOutQuad, NAN, 0.75f, 0.875f},
      // (t-1)^2 ((s+1)(t-1) + s) + 1 at t = 0.5, s = 1.70158
      {Ease::OutBack, NAN, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
      {Ease::OutBack, 0.f, 0.5f, 0.875f},  // no overshoot: cubic out
      {Ease::Flash, NAN, 0.4f, 0.4f},
      {Ease::Flash, 3.f, 0.5f, 0.5f},   // second flash, on its way back
      {Ease::Flash, 3.f, 0.4f, 0.8f},
      {Ease::Flash, 2.f, 1.0f, 0.0f},   // an even count ends where it began
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.param), c.expected, 1e-5f);
  }
  // Every ease starts at 0 and ends exactly on 1.
  for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::Flash}) {
    EXPECT_EQ(EaseValue(e, 0), 0.f);
    EXPECT_EQ(EaseValue(e, 1), 1.f);
  }
  // Out-back passes its end before settling.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f);
}

TEST_F(TweenTest, FloatValueWithDelayAndCallbacks) {
  std::vector<float> seen;
  std::vector<std::string> events;
  Tweens::Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); })
      ->SetDelay(0.25f)
      .SetEase(Ease::Linear)
      .OnStart([&] { events.push_back("start"); })
      .OnComplete([&] { events.push_back("complete"); });
  Frames(14);  // 14/60 s: still waiting
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(events.empty());
  Frames(1);  // 15/60 = the delay: starts, writes the start value
  ASSERT_EQ(events, std::vector<std::string>{"start"});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen.back(), 10, 1e-4);
  Frames(15);  // a quarter second in: half way
  EXPECT_NEAR(seen.back(), 15, 1e-3);
  Frames(14);
  EXPECT_EQ(events.size(), 1u);
  Frames(1);
  EXPECT_EQ(seen.back(), 20.f);  // exactly the end
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  size_t n = seen.size();
  Frames(5);
  EXPECT_EQ(seen.size(), n);
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenTest, IntValuesRoundAndEndOnTheTarget) {
  std::vector<int> seen;
  Tweens::Int(0, 100, 0.5f, [&](int v) { seen.push_back(v); })->SetEase(Ease::Linear);
  Frames(30);
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen[14], 50);  // 15/30 of the way
  EXPECT_EQ(seen.back(), 100);
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  float v = 0;
  int completes = 0;
  // Two restart loops of 0.5 s.
  Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; })->SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completes; });
  Frames(15);
  EXPECT_NEAR(v, 0.5f, 1e-4);
  Frames(30);  // 0.75 s: a quarter into loop 2
  EXPECT_NEAR(v, 0.5f, 1e-4);
  Frames(15);
  EXPECT_EQ(v, 1.f);
  EXPECT_EQ(completes, 1);

  // Yo-yo of two loops: out and back, ending on the start.
  float y = -1;
  Tweens::Float(0, 1, 0.5f, [&](float x) { y = x; })->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(39);  // 0.65 s: 0.15 s on the way back
  EXPECT_NEAR(y, 0.7f, 1e-4);
  Frames(21);
  EXPECT_EQ(y, 0.f);

  // Endless yo-yo never completes.
  Transform* t = GameObject::Create("Button")->transform();
  bool done = false;
  Tweens::Scale(t, 0.8f, 1.2f)->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuad).OnComplete([&] { done = true; });
  Frames(60 * 6);  // five loops of 1.2 s: the fifth, an outward one, ends on 0.8
  EXPECT_NEAR(t->localScale().x, 0.8f, 1e-3);
  Frames(72);  // the sixth brings it back
  EXPECT_NEAR(t->localScale().x, 1.f, 1e-3);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tweens::activeCount(), 1u);
}

TEST_F(TweenTest, KillByIdAndByTargetWithAndWithoutCompleting) {
  GameObject* go = GameObject::Create("Toast", true);
  auto* rect = static_cast<RectTransform*>(go->transform());
  int completes = 0;
  Tweens::MoveAnchored(rect, {100, 0}, 1)->SetId("list").SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Frames(30);
  EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3);
  EXPECT_TRUE(Tweens::IsTweening("list"));
  EXPECT_EQ(Tweens::Kill("list"), 1);
  Frames(10);
  EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3);  // stays where it was stopped
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(Tweens::IsTweening("list"));

  // Kill with completing: end value and completion at once, also before the animation started.
  Tweens::MoveAnchoredY(rect, 40, 1)->SetDelay(2).OnComplete([&] { ++completes; });
  Tweens::ScaleAxis(rect, 0, 0, 1)->OnComplete([&] { ++completes; });
  EXPECT_EQ(Tweens::KillTarget(rect, true), 2);
  EXPECT_EQ(rect->anchoredPosition().y, 40.f);
  EXPECT_EQ(rect->localScale().x, 0.f);
  EXPECT_EQ(completes, 2);

  // A form object as id.
  std::vector<float> seen;
  Tweens::Float(0, 1, 1, [&](float v) { seen.push_back(v); })->SetId(go);
  EXPECT_EQ(Tweens::Kill(go), 1);
  EXPECT_EQ(Tweens::Kill(go), 0);
  Frames(3);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  GameObject* go = GameObject::Create("Star");
  bool done = false;
  Tweens::Move(go->transform(), {5, 5, 0}, 0.5f)->OnComplete([&] { done = true; });
  Frames(5);
  Object::Destroy(go);
  Frames(60);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tweens::activeCount(), 0u);
  // Completing kills on a dead target write nothing and call nothing.
  GameObject* g2 = GameObject::Create("Other");
  auto t = Tweens::Scale(g2->transform(), 2, 1);
  t->OnComplete([&] { done = true; });
  Engine::Get().DestroyImmediate(g2);
  t->Kill(true);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, TwoAnimationsOnOnePropertyApplyInCreationOrder) {
  Transform* t = GameObject::Create("Tile")->transform();
  Tweens::MoveLocal(t, {10, 0, 0}, 1)->SetEase(Ease::Linear);
  Tweens::MoveLocal(t, {-10, 0, 0}, 1)->SetEase(Ease::Linear);
  Frames(60);
  EXPECT_EQ(t->localPosition().x, -10.f);  // the later one wrote last
}

TEST_F(TweenTest, RelativeAndTimeScaleIndependent) {
  GameObject* go = GameObject::Create("Toast", true);
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->set_anchoredPosition({0, 20});
  // Relative: measured from where it is when it starts, so a second push adds on.
  Tweens::MoveAnchoredY(rect, 108, 0.5f)->SetRelative();
  Frames(30);
  EXPECT_EQ(rect->anchoredPosition().y, 128.f);
  Tweens::MoveAnchoredY(rect, 108, 0.5f)->SetRelative();
  Frames(30);
  EXPECT_EQ(rect->anchoredPosition().y, 236.f);

  Time::setTimeScale(0);
  float scaled = 0, real = 0;
  Tweens::Float(0, 1, 0.5f, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  Tweens::Float(0, 1, 0.5f, [&](float v) { real = v; })->SetEase(Ease::Linear).SetTimeScaleIndependent();
  Frames(15);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST_F(TweenTest, CallbacksMayStartAndKillAnimations) {
  // Chaining by completion: a scale, then a move, as the tray does.
  Transform* t = GameObject::Create("Tile")->transform();
  bool landed = false;
  Tweens::Scale(t, 1.2f, 0.05f)->OnComplete([&, h = Handle<Transform>(t)] {
    Tweens::Move(h.get(), {3, 0, 0}, 0.3f)->OnComplete([&] { landed = true; });
  });
  Frames(3);
  EXPECT_FALSE(landed);
  Frames(18);
  EXPECT_TRUE(landed);
  EXPECT_EQ(t->position().x, 3.f);

  // A completion that kills everything, itself included, leaves the runner sound.
  int later = 0;
  Tweens::Float(0, 1, 0.1f, [](float) {})->OnComplete([] { Tweens::KillAll(); });
  Tweens::Float(0, 1, 1, [&](float) { ++later; });
  Frames(10);
  EXPECT_EQ(Tweens::activeCount(), 0u);
  int before = later;
  Frames(5);
  EXPECT_EQ(later, before);
}

}  // namespace

#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

TEST_F(TweenTest, FadesColourFillAndVolume) {
  GameObject* go = GameObject::Create("Slot", true);
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  auto* source = go->AddComponent<AudioSource>();
  source->set_volume(1);
  image->set_fillAmount(0);
  Tweens::Fade(group, 0, 0.25f)->SetEase(Ease::Linear);
  Tweens::Fade(image, 0.5f, 0.5f)->SetEase(Ease::Linear);
  Tweens::Fill(image, 1, 0.5f)->SetEase(Ease::Linear);
  Tweens::Fade(source, 0.2f, 1)->SetEase(Ease::Flash);
  Frames(15);
  EXPECT_EQ(group->alpha(), 0.f);
  EXPECT_NEAR(image->color().a, 0.75f, 1e-4);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4);
  EXPECT_NEAR(source->volume(), 0.8f, 1e-4);
  Tweens::ColorTo(image, Color(0, 0, 0, 1), 0.5f);
  Frames(30);
  EXPECT_EQ(image->color(), Color(0, 0, 0, 1));
  EXPECT_EQ(image->fillAmount(), 1.f);
  Frames(30);
  EXPECT_EQ(source->volume(), 0.2f);
}

}  // namespace
