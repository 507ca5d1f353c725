/*
 * Checks pointer callbacks attached to UI objects in two ways: through the add and remove helpers
 * of UIEventListener, and through an EventTriggerListener with its click spacing and long press.
 * The first group opens a form and sends taps and finger moves, so a callback runs only if the
 * input reaches the trigger component that the helpers put on the object. The second group calls
 * the listener's pointer handlers directly and lets frames pass between them, since its rules
 * depend on game time. Both note the calls in fixture members and compare them afterwards.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "uiframework/UIEventListener.h"

namespace formtest {
namespace {

using engine::GameObject;
using engine::PointerEventData;

struct Recorder {
  std::vector<std::string> calls;
  void A(PointerEventData&) { calls.push_back("A"); }
  void B(PointerEventData&) { calls.push_back("B"); }
};

class ListenerTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form = Mgr().OpenForm(kLower, false, true, false);
    Frames(1);
    button = Child(form, "Button");
  }
  // Each call binds a new value, so removing with A() works only because two bindings of the same
  // object and method compare equal.
  UIVoidPointerEvent A() { return UIVoidPointerEvent::Bind(&rec, &Recorder::A); }
  UIVoidPointerEvent B() { return UIVoidPointerEvent::Bind(&rec, &Recorder::B); }
  CUIForm* form = nullptr;
  GameObject* button = nullptr;
  Recorder rec;
};

TEST_F(ListenerTest, ClickCallbacksRunInAddOrderAndLeaveByValue) {
  UIEventListener::AddOnClickListener(button, A());
  UIEventListener::AddOnClickListener(button, B());
  Tap(button);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"A", "B"}));
  UIEventListener::RemoveOnClickListener(button, A());
  rec.calls.clear();
  Tap(button);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"B"}));
  // The button carries the plain trigger; the variant without graphic is for objects that have
  // none, as with Spot below.
  EXPECT_NE(button->GetComponent<UIEventTrigger>(), nullptr);
  EXPECT_EQ(button->GetComponent<UIEventTrigger_WithoutGraphic>(), nullptr);
}

TEST_F(ListenerTest, EachHelperFillsItsOwnSlotAndRemovesFromIt) {
  std::vector<std::string> seen;
  // The key is the address of seen plus the tag. The lambda itself could not serve for removal,
  // because lambdas have no equality.
  auto rec2 = [&](const char* what) {
    return UIVoidPointerEvent::Keyed(&seen, what, [&seen, what](PointerEventData&) { seen.push_back(what); });
  };
  using Add = void (*)(GameObject*, const UIVoidPointerEvent&);
  struct Row {
    const char* name;
    Add add, remove;
  };
  const Row rows[] = {
      {"enter", UIEventListener::AddOnPointerEnterListener, UIEventListener::RemoveOnPointerEnterListener},
      {"exit", UIEventListener::AddOnPointerExitListener, UIEventListener::RemoveOnPointerExitListener},
      {"down", UIEventListener::AddOnPointerDownListener, UIEventListener::RemoveOnPointerDownListener},
      {"up", UIEventListener::AddOnPointerUpListener, UIEventListener::RemoveOnPointerUpListener},
      {"click", UIEventListener::AddOnClickListener, UIEventListener::RemoveOnClickListener},
      {"item", UIEventListener::AddOnItemClickListener, UIEventListener::RemoveOnItemClickListener},
  };
  for (const Row& r : rows) r.add(button, rec2(r.name));
  engine::Vector2 p, away{20, 1300};
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(button, p));
  engine::InputInjector::Down(p);
  Frames(1);
  // Compared whole, order included: a finger that lands on the button enters it first, and no
  // other slot may have fired yet.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down"}));
  engine::InputInjector::Up(p);
  Frames(1);
  // From here only counts are checked, so the order of up, item and click within the release is
  // left open.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "up"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "item"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "click"), 1);

  // Released away from the button: up and item click fire, the click does not.
  seen.clear();
  engine::InputInjector::Down(p);
  Frames(1);
  // The move gets its own frame, so that the exit is delivered before the finger is released.
  engine::InputInjector::Move(away);
  Frames(1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "exit"), 1);
  engine::InputInjector::Up(away);
  Frames(1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "item"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "click"), 0);

  // Keyed callbacks made again from the same target and tag are equal, so they come off.
  for (const Row& r : rows) r.remove(button, rec2(r.name));
  seen.clear();
  Tap(button);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ListenerTest, AnObjectWithoutGraphicGetsOneInvisibleTarget) {
  GameObject* spot = GameObject::Create("Spot", true);
  spot->set_layer(5);
  spot->transform()->SetParent(form->transform(), false);
  uitest::UiTest::RT(spot)->set_sizeDelta({120, 120});
  uitest::UiTest::RT(spot)->set_anchoredPosition({0, 300});
  UIEventListener::AddOnClickListener(spot, A());
  UIEventListener::AddOnClickListener(spot, B());
  // The second add must find the trigger made by the first; two of them would split the callbacks
  // over two components.
  EXPECT_EQ(spot->GetComponents<UIEventTrigger_WithoutGraphic>().size(), 1u);
  // The trigger has a colour of its own yet does not count as a graphic here, so later calls keep
  // choosing the same kind of component.
  EXPECT_FALSE(UIEventListener::hasGraphic(spot));
  EXPECT_EQ(spot->GetComponent<UIEventTrigger_WithoutGraphic>()->color().a, 0);
  Frames(1);
  Tap(spot);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"A", "B"}));
  UIEventListener::RemoveOnClickListener(spot, A());
  UIEventListener::RemoveOnClickListener(spot, B());
  // Taking off the last callback leaves the component in place, with nothing left to call.
  EXPECT_EQ(spot->GetComponents<UIEventTrigger_WithoutGraphic>().size(), 1u);
  EXPECT_EQ(spot->GetComponent<UIEventTrigger>(), nullptr);
  rec.calls.clear();
  Tap(spot);
  EXPECT_TRUE(rec.calls.empty());

  GameObject* bare = GameObject::Create("Bare", true);
  UIEventListener::RemoveOnClickListener(bare, A());
  // Even a removal from an object that never had a listener adds the trigger.
  EXPECT_NE(bare->GetComponent<UIEventTrigger_WithoutGraphic>(), nullptr);
}

// ---- EventTriggerListener ----

class TriggerTest : public FormTest {
 protected:
  // The long press handler is left to the tests that need it, because setting it also changes
  // longPressThreshold from -1 to 1.
  void SetUp() override {
    FormTest::SetUp();
    go = GameObject::Create("Btn", true);
    l = EventTriggerListener::Get(go);
    l->onClick += [this](GameObject*) { ++clicks; };
    l->onUp += [this](GameObject*) { ++ups; };
  }
  // Counts 60 frames to the second and rounds to the nearest frame: 0.95 s gives 57 frames.
  void FramesFor(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // All three handlers run in the same frame, so a click made this way has no time to become a
  // long press.
  void Click() {
    l->OnPointerDown(e);
    l->OnPointerUp(e);
    l->OnPointerClick(e);
  }
  GameObject* go = nullptr;
  EventTriggerListener* l = nullptr;
  PointerEventData e;
  int clicks = 0, ups = 0, longs = 0;
};

TEST_F(TriggerTest, ClicksCloserThanTheIntervalAreDropped) {
  EXPECT_FLOAT_EQ(l->Interval, 0.25f);
  Click();  // inside the first 0.25 s of game time
  EXPECT_EQ(clicks, 0);
  FramesFor(0.5f);
  Click();
  EXPECT_EQ(clicks, 1);
  FramesFor(0.2f);
  // Only 0.2 s after the click that counted, so it is dropped. The next comes 0.3 s after this one
  // and 0.5 s after the counted one, past 0.25 s by either measure.
  Click();
  EXPECT_EQ(clicks, 1);
  FramesFor(0.3f);
  Click();
  EXPECT_EQ(clicks, 2);
  l->Interval = 0;
  // No frame has passed since the last counted click, so an interval of 0 lets through even clicks
  // in the same frame.
  Click();
  EXPECT_EQ(clicks, 3);
}

TEST_F(TriggerTest, ALongPressFiresOnceAfterItsThresholdAndEatsTheClick) {
  EXPECT_FLOAT_EQ(l->longPressThreshold, -1);
  l->set_onLongPress(EventTriggerListener::VoidDelegate([this](GameObject*) { ++longs; }));
  EXPECT_FLOAT_EQ(l->longPressThreshold, 1);
  FramesFor(0.5f);
  l->OnPointerDown(e);
  // 57 frames are 0.95 s, short of the threshold of 1; the 6 frames that follow bring the press to
  // 1.05 s. Another second of holding must not fire it again.
  FramesFor(0.95f);
  EXPECT_EQ(longs, 0);
  FramesFor(0.1f);
  EXPECT_EQ(longs, 1);
  FramesFor(1.0f);
  EXPECT_EQ(longs, 1);
  l->OnPointerUp(e);
  l->OnPointerClick(e);
  EXPECT_EQ(ups, 1);
  // The last interval has long run out by now, so it is the long press that swallows the click,
  // while the release is still reported.
  EXPECT_EQ(clicks, 0);

  EventTriggerListener* other = EventTriggerListener::Get(GameObject::Create("Other", true));
  // A threshold chosen before the handler is set is kept; only the unset -1 is replaced by 1.
  other->longPressThreshold = 0.5f;
  other->set_onLongPress(EventTriggerListener::VoidDelegate([this](GameObject*) { ++longs; }));
  EXPECT_FLOAT_EQ(other->longPressThreshold, 0.5f);
}

TEST_F(TriggerTest, WithUpSwitchedOffAReleasedPressStillBecomesALongPress) {
  l->set_onLongPress(EventTriggerListener::VoidDelegate([this](GameObject*) { ++longs; }));
  // With this slot off, the release neither calls onUp nor stops the press from being timed, so
  // 1.1 s later the long press fires with no finger down.
  l->SetEventEnable(UIEventType::OnUp, false);
  l->OnPointerDown(e);
  l->OnPointerUp(e);
  EXPECT_EQ(ups, 0);
  FramesFor(1.1f);
  EXPECT_EQ(longs, 1);
}

TEST_F(TriggerTest, TriggerEventCallsBySlotAndRefusesNoObject) {
  // Goes straight to the slot, past the click interval: a click through the handlers at this early
  // point of game time would be dropped.
  EventTriggerListener::TriggerEvent(go, UIEventType::OnClick);
  EXPECT_EQ(clicks, 1);
  engine::LogCapture capture;
  // No object means a logged message instead of a call. The capture has to exist before this line
  // to catch it.
  EventTriggerListener::TriggerEvent(nullptr, UIEventType::OnClick);
  EXPECT_TRUE(capture.Contains("触发事件不能传入空对象!"));
}

}  // namespace
}  // namespace formtest
