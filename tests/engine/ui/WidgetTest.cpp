/*
 * Drives toggles, a scroll view, an input field and a drop-down with injected pointer input on a
 * fresh overlay canvas. Each test builds its widget by hand, taps or drags at positions given from
 * the canvas centre, runs frames so that the input takes effect, and then checks state and
 * callbacks. Handlers capture locals of the test by reference, so they must not fire after it
 * ends.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class WidgetTest : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it fixes the screen size and creates the event system that the
    // taps go through.
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  // Turns an offset from the canvas centre into screen pixels: 375 and 667 are half of 750 and
  // 1334. This holds only while the screen equals the reference resolution, where one canvas unit
  // is one pixel.
  static Vector2 At(float x, float y) { return {375 + x, 667 + y}; }
  Canvas* canvas_ = nullptr;
};

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* g = GameObject::Create("Group", true);
  g->transform()->SetParent(canvas_->transform(), false);
  auto* group = g->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The centres are at x -200, 0 and 200, so a tap at (200, 0) meets the last toggle.
    Image* img = MakeImage("T" + std::to_string(i), g->transform(), {-200.f + 200 * i, 0}, {100, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(i == 0);
    t->set_group(group);
    toggles.push_back(t);
  }
  std::vector<std::pair<int, bool>> changes;
  // Handlers are added after the starting state is set, so the list holds only what the taps
  // cause. The loop index is captured by value, since it is gone when they run.
  for (int i = 0; i < 3; ++i) toggles[i]->onValueChanged += [&changes, i](bool on) { changes.push_back({i, on}); };
  InputInjector::Tap(At(200, 0));
  Frames(1);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // The order matters: the old toggle reports off before the tapped one reports on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  // Tapping the one that is on cannot leave the group empty.
  InputInjector::Tap(At(200, 0));
  Frames(1);
  EXPECT_TRUE(toggles[2]->isOn());
  group->set_allowSwitchOff(true);
  InputInjector::Tap(At(200, 0));
  Frames(1);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ScrollViewDragsClampsAndReportsItsPosition) {
  Image* view = MakeImage("View", canvas_->transform(), {0, 0}, {300, 300});
  auto* sv = view->gameObject()->AddComponent<ScrollView>();
  GameObject* content = GameObject::Create("Content", true);
  content->transform()->SetParent(view->transform(), false);
  // Anchored and pivoted at the view's top edge, the content has y 0 when scrolled to the top, and
  // y grows as it moves up. It is 900 high in a 300-high view, which leaves 600 hidden.
  RT(content)->set_anchorMin({0, 1});
  RT(content)->set_anchorMax({1, 1});
  RT(content)->set_pivot({0.5f, 1});
  RT(content)->set_sizeDelta({0, 900});
  RT(content)->set_anchoredPosition({0, 0});
  sv->set_content(RT(content));
  sv->set_horizontal(false);
  sv->set_movementType(ScrollView::MovementType::Clamped);
  // Without inertia the content stays where the drag leaves it, so the exact positions below hold.
  sv->set_inertia(false);
  std::vector<Vector2> seen;
  sv->onValueChanged += [&](Vector2 p) { seen.push_back(p); };
  Frames(1);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // The drag starts past the threshold at y 20; 300 more move the content by half its hidden 600.
  InputInjector::Down(At(0, 0));
  InputInjector::Move(At(0, 20));
  InputInjector::Move(At(0, 320));
  Frames(1);
  EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 300);
  // The position counts from the bottom: 1 - 300 / 600 = 0.5.
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0.5f, 1e-4);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back().y, 0.5f, 1e-4);
  // Past the end the clamp holds the content at the bottom.
  InputInjector::Move(At(0, 2000));
  InputInjector::Up(At(0, 2000));
  Frames(2);
  EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 600);
  sv->set_verticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 0);
}

TEST_F(WidgetTest, InputFieldTakesTextUpToItsLimitAndSubmits) {
  Image* box = MakeImage("Box", canvas_->transform(), {0, 0}, {300, 60});
  auto* field = box->gameObject()->AddComponent<InputField>();
  GameObject* tg = GameObject::Create("Text", true);
  tg->transform()->SetParent(box->transform(), false);
  auto* text = tg->AddComponent<Text>();
  text->set_raycastTarget(false);
  GameObject* pg = GameObject::Create("Placeholder", true);
  pg->transform()->SetParent(box->transform(), false);
  auto* ph = pg->AddComponent<Text>();
  ph->set_raycastTarget(false);
  field->set_textComponent(text);
  field->set_placeholder(ph);
  field->set_characterLimit(5);
  std::string submitted;
  field->onSubmit += [&](const std::string& s) { submitted = s; };
  field->AppendText("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  InputInjector::Tap(At(0, 0));
  Frames(1);
  ASSERT_EQ(InputField::focused(), field);
  field->AppendText("héllo wörld");
  // The limit counts characters, not bytes: these five letters take six bytes in UTF-8.
  EXPECT_EQ(field->text(), "héllo");
  EXPECT_EQ(text->text(), "héllo");
  EXPECT_FALSE(ph->enabled());
  field->Backspace();
  field->OnSubmit();
  EXPECT_EQ(submitted, "héll");
  // Submitting also gives up the focus.
  EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(WidgetTest, DropdownOpensAListAndTakesTheTappedOption) {
  Image* img = MakeImage("Lang", canvas_->transform(), {0, 200}, {300, 60});
  auto* dd = img->gameObject()->AddComponent<Dropdown>();
  GameObject* cap = GameObject::Create("Caption", true);
  cap->transform()->SetParent(img->transform(), false);
  auto* capText = cap->AddComponent<Text>();
  capText->set_raycastTarget(false);
  dd->set_captionText(capText);
  dd->AddOptions({"English", "Deutsch", "Français"});
  int picked = -1;
  dd->onValueChanged += [&](int v) { picked = v; };
  EXPECT_EQ(capText->text(), "English");
  InputInjector::Tap(At(0, 200));
  Frames(1);
  ASSERT_TRUE(dd->isShown());
  // The list hangs below the drop-down, one row per option of its height.
  InputInjector::Tap(At(0, 200 - 30 - 60 - 30));
  Frames(2);
  // The tap was at y 80: from 200, down half the box (30), past the first row (60) and half a row
  // more (30). That is the middle of the second row, index 1.
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(capText->text(), "Deutsch");
  EXPECT_FALSE(dd->isShown());
}

}  // namespace
}  // namespace uitest
