// A headless run of two sample forms: tap the upper one's button, which closes it, then tap the
// lower one's. The pictures of each step are written beside the test's working folder.
#include <gtest/gtest.h>

#include "support/TestPictures.h"
#include "FormFixture.h"
#include "engine/render/UiRenderer.h"
#include "uiframework/UIEventListener.h"

namespace formtest {
namespace {

// Adds a 750 by 1334 picture target to the form scene, so that a test can compare pixels as well
// as form state.
class FormRunTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    target = std::make_unique<engine::HeadlessTarget>(750, 1334);
    ASSERT_TRUE(target->ok());
    engine::UiRenderer::Get().SetTarget(target->renderer());
    engine::UiRenderer::Get().Install();
  }
  void TearDown() override {
    // The renderer is shared beyond this test, so it drops the target and its textures before the
    // target is destroyed.
    engine::UiRenderer::Get().SetTarget(nullptr);
    engine::UiRenderer::Get().ReleaseTextures();
    target.reset();
    FormTest::TearDown();
  }
  engine::Color PixelAtObject(engine::GameObject* go) {
    engine::Vector2 p;
    EXPECT_TRUE(engine::InputInjector::ScreenCentreOf(go, p));
    // Screen points count y from the bottom and picture rows from the top: y 0 becomes row 1333,
    // the last one.
    return target->PixelAt(static_cast<int>(p.x), 1334 - 1 - static_cast<int>(p.y));
  }
  void Shot(const std::string& name) { EXPECT_LOOKS_AS_REFERENCE(target->surface(), "forms_run_" + name + ".png"); }
  std::unique_ptr<engine::HeadlessTarget> target;
};

void ExpectNear(engine::Color got, engine::Color want) {
  // The tolerance of 0.03 is about 7 steps of 255 per channel; alpha is not compared.
  EXPECT_NEAR(got.r, want.r, 0.03);
  EXPECT_NEAR(got.g, want.g, 0.03);
  EXPECT_NEAR(got.b, want.b, 0.03);
}

TEST_F(FormRunTest, TapTheUpperFormShutThenTapTheLowerOne) {
  const engine::Color green = engine::Color::FromBytes(0x20, 0xB0, 0x40);
  const engine::Color red = engine::Color::FromBytes(0xD0, 0x30, 0x30);
  const engine::Color blue = engine::Color::FromBytes(0x30, 0x60, 0xC0);

  CUIForm* lower = Mgr().OpenForm(kLower, false, true, false);
  CUIForm* upper = Mgr().OpenForm(kUpper, false, true, false);
  ASSERT_TRUE(lower && upper);
  engine::GameObject* lowerButton = Child(lower, "Button");
  engine::GameObject* upperButton = Child(upper, "Panel/Button");
  int lowerTaps = 0, upperTaps = 0;
  UIEventListener::AddOnClickListener(lowerButton, [&](engine::PointerEventData&) { ++lowerTaps; });
  UIEventListener::AddOnClickListener(upperButton, [&](engine::PointerEventData&) {
    ++upperTaps;
    // Closing from inside the click is possible because CloseForm leaves the destruction to a
    // later manager update, so the button outlives its own handler.
    Mgr().CloseForm(kUpper);
  });
  Frames(2);
  Shot("1_both_open");
  ExpectNear(PixelAtObject(upperButton), red);
  ExpectNear(PixelAtObject(lowerButton), green);

  // The upper form is modal: the lower one's button takes nothing while it is there.
  Tap(lowerButton);
  EXPECT_EQ(lowerTaps, 0);

  // The point is taken before the tap, because afterwards the button no longer exists to be asked
  // for its centre.
  engine::Vector2 upperAt;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(upperButton, upperAt));
  Tap(upperButton);
  EXPECT_EQ(upperTaps, 1);
  Frames(1);
  EXPECT_EQ(Mgr().GetForm(kUpper), nullptr);
  EXPECT_EQ(Mgr().GetForms().size(), 1u);
  Shot("2_upper_closed");
  // Blue where the red button stood shows that the upper form has gone from the picture, not just
  // from the manager's list.
  ExpectNear(target->PixelAt(static_cast<int>(upperAt.x), 1334 - 1 - static_cast<int>(upperAt.y)), blue);

  Tap(lowerButton);
  // The same tap that was blocked before now arrives, as no modal form lies above.
  EXPECT_EQ(lowerTaps, 1);
  Frames(1);
  Shot("3_lower_tapped");
}

}  // namespace
}  // namespace formtest
