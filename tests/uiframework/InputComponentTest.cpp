/*
 * Drives the pointer components: the event script that tells clicks, holds and drags apart, and
 * the toggle, repeat button and forwarding component. The event script tests inject real touches
 * into an open form and let frames pass, since a hold depends on time and a close needs the
 * manager's update. The others call the pointer methods directly on bare objects and record the
 * events in order. Pointer 0's owner is kept in a table shared through CUIInputHandler, which the
 * script fills on a press and clears on release.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "uiframework/CUIEventScript.h"
#include "uiframework/CUIRepeatButton.h"
#include "uiframework/CUIToggle.h"
#include "uiframework/VantuiEvent.h"

namespace formtest {
namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::PointerEventData;

class EventScriptTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form = Mgr().OpenForm(kTiles, false, true, false);
    // One frame lets the manager sort the form and settle its input before the centre is taken and
    // pressed.
    Frames(1);
    span = Child(form, "Span");
    script = span->GetComponent<CUIEventScript>();
    ASSERT_TRUE(InputInjector::ScreenCentreOf(span, at));
  }
  // Assumes 60 frames a second. Adding a half rounds to the nearest frame, so a product just below
  // a whole number loses none: 0.95 gives 57 frames and 0.1 gives 6.
  void FramesFor(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  CUIForm* form = nullptr;
  GameObject* span = nullptr;
  CUIEventScript* script = nullptr;
  engine::Vector2 at;
};

TEST_F(EventScriptTest, APressIsTrackedAndAQuickReleaseClicksTheFormShut) {
  ASSERT_TRUE(script->m_isInitialized);
  EXPECT_EQ(script->myForm.get(), form);
  script->m_closeFormWhenClicked = true;
  InputInjector::Down(at);
  Frames(1);
  EXPECT_TRUE(script->m_isDown);
  EXPECT_TRUE(script->m_canClickOrHold);
  // The press enters the script as the owner of pointer 0; 0 in the table means no owner.
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(0), script->m_instanceID);
  engine::Handle<CUIForm> h(form);
  InputInjector::Up(at);
  Frames(1);
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(0), 0);
  EXPECT_EQ(Mgr().GetForm(kTiles), nullptr);
  EXPECT_FALSE(h.alive());
}

TEST_F(EventScriptTest, APressBecomesAHoldAfterOneSecondAndThenClosesNothing) {
  script->m_closeFormWhenClicked = true;
  InputInjector::Down(at);
  // 57 frames are 0.95 seconds, just short of a hold; 6 more make 1.05 seconds and pass the limit.
  FramesFor(0.95f);
  EXPECT_FALSE(script->m_isHold);
  FramesFor(0.1f);
  EXPECT_TRUE(script->m_isHold);
  // Turning into a hold uses up the click, which is why the release below does not close the form.
  EXPECT_FALSE(script->m_canClickOrHold);
  InputInjector::Up(at);
  Frames(2);
  EXPECT_EQ(Mgr().GetForm(kTiles), form);
}

TEST_F(EventScriptTest, ADragLosesClickAndHold) {
  script->m_closeFormWhenClicked = true;
  InputInjector::Down(at);
  Frames(1);
  InputInjector::Move({at.x + 30, at.y});
  Frames(1);
  EXPECT_FALSE(script->m_canClickOrHold);
  // Longer than the one-second limit, to show that a press which has moved too far does not become
  // a hold later either.
  FramesFor(1.2f);
  EXPECT_FALSE(script->m_isHold);
  InputInjector::Up({at.x + 30, at.y});
  Frames(2);
  EXPECT_EQ(Mgr().GetForm(kTiles), form);
  EXPECT_FALSE(script->m_isDown);
}

TEST_F(EventScriptTest, TouchTableIgnoresTheMouseAndTheSixthFinger) {
  PointerEventData e;
  // The table takes pointer ids from 0 to 4. Ids just outside either end are dropped on writing,
  // and reading one gives 0.
  for (int id : {-1, 5}) {
    e.pointerId = id;
    CUIInputHandler::RecordTouchHandlerID(e, 42);
  }
  for (int i = 0; i < CUIInputHandler::c_maxTouchAmount; ++i) EXPECT_NE(CUIInputHandler::GetTouchHandlerID(i), 42);
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(5), 0);
}

TEST_F(EventScriptTest, APauseOfTwoSecondsEndsAPressAsAClick) {
  for (float pause : {1.9f, 2.0f}) {
    SCOPED_TRACE(pause);
    script->c_holdTimeValue = 100;  // keep the press a possible click through the pause
    script->m_closeFormWhenClicked = true;
    InputInjector::Down(at);
    Frames(1);
    script->OnPause(true);
    // The extra hundredth puts the count clearly on one side of the limit: 1.9 runs 115 frames,
    // about 1.92 seconds, and 2.0 runs 121, about 2.02.
    FramesFor(pause + 0.01f);
    script->OnPause(false);
    bool ended = pause >= 2.0f;
    EXPECT_EQ(script->m_needClearInputStatus, ended);
    EXPECT_EQ(form->IsNeedClose(), ended);
    if (ended) break;
    EXPECT_TRUE(script->m_isDown);
    // The short pause left the press alive, so this release would still be a click. With the flag
    // off it leaves the form open for the second round.
    script->m_closeFormWhenClicked = false;
    InputInjector::Up(at);
    Frames(1);
  }
}

// ---- toggle, repeat button, forwarding events ----

TEST_F(FormTest, ToggleFlipsItsGroupsAndReportsOnlyChanges) {
  GameObject* go = GameObject::Create("Toggle", true);
  GameObject* on = GameObject::Create("On");
  GameObject* off = GameObject::Create("Off");
  auto* t = go->AddComponent<CUIToggle>();
  t->onGroups = {on->handle()};
  t->offGroups = {off->handle()};
  std::vector<bool> sent;
  t->onValueChanged += [&](bool v) { sent.push_back(v); };
  Frames(1);  // start applies the initial value without an event
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  t->set_isOn(false);
  // Setting the value it already has sends no event.
  EXPECT_TRUE(sent.empty());

  PointerEventData e;
  t->OnPointerClick(e);
  EXPECT_EQ(sent, (std::vector<bool>{true}));
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  e.button = PointerEventData::InputButton::Right;
  t->OnPointerClick(e);
  t->set_interactable(false);
  t->OnSubmit();
  // Neither the right button nor a submit while not interactable changes the value.
  EXPECT_EQ(sent.size(), 1u);
  // The interactable flag stops user input only; setting the value from code still works and
  // reports the change.
  t->set_isOn(false);
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
}

TEST_F(FormTest, RepeatButtonReportsPressLeaveAndReleaseInOrder) {
  GameObject* go = GameObject::Create("Repeat", true);
  auto* b = go->AddComponent<CUIRepeatButton>();
  std::vector<std::string> log;
  b->onButtonDown += [&] { log.push_back("down"); };
  b->onButtonBegin += [&] { log.push_back("begin"); };
  b->onButtonExit += [&] { log.push_back("exit"); };
  b->onButtonEnd += [&] { log.push_back("end"); };
  b->onButtonUp += [&] { log.push_back("up"); };
  std::vector<bool> held;
  b->onButtonUpdate += [&](bool d) { held.push_back(d); };
  PointerEventData e;
  b->OnPointerDown(e);
  Frames(1);
  b->OnPointerExit(e);
  b->OnPointerUp(e);
  Frames(1);
  // Both leaving and releasing report an end, so one press that leaves the button ends twice and
  // handlers must bear that.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "exit", "end", "up", "end"}));
  // The update event comes once a frame with the current state: true while pressed, false after
  // the pointer has left and gone up.
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
}

TEST_F(FormTest, VantuiEventForwardsWithItselfAndDropsRemovedHandlers) {
  GameObject* go = GameObject::Create("Events", true);
  auto* v = go->AddComponent<VantuiEvent>();
  int calls = 0;
  VantuiEvent* sender = nullptr;
  // Kept in a variable because the same handler is needed again to remove it.
  VantuiEventSlot::Handler h = [&](PointerEventData&, VantuiEvent* s) {
    ++calls;
    sender = s;
  };
  v->onPointerDown += h;
  PointerEventData e;
  v->OnPointerDown(e);
  v->OnPointerUp(e);
  // Still one after the release, as the handler was added to the press event alone.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, v);
  v->onPointerDown -= h;
  v->OnPointerDown(e);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace formtest
