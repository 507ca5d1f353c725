/*
 * Checks how the form manager sorts, hides, gates, closes, pools and finds forms, using the sample
 * templates and the counting controllers of the fixture. A test opens or closes forms through
 * Mgr(), runs a frame so that the ticked manager can do its pending work, then reads sorting
 * orders, raycaster states and controller counters. That frame matters: a close is finished and
 * open orders are renumbered in the manager's update, not inside the call. The three flags of
 * OpenForm choose pooling, camera rather than overlay rendering, and whether a form that is
 * already open is raised to the top.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "uiframework/UIEventID.h"
#include "uiframework/VashkGraphicRaycaster.h"

namespace formtest {
namespace {

using engine::GameObject;

// ---- sorting ----

struct SortCase {
  enFormPriority priority;
  int openOrder;
  // False puts the canvas in overlay mode, which lifts the sorting order by 10000.
  bool camera;
  int expected;
};

TEST_F(FormTest, SortingOrderComesFromPriorityOpenOrderAndOverlay) {
  // The expected value is the priority's base plus ten times the open order modulo 100, plus 10000
  // for an overlay. Priority3 with order 105 in camera mode gives 3000 + 5 * 10 = 3050; with order
  // 1 as an overlay it gives 3000 + 10 + 10000 = 13010.
  const SortCase cases[] = {
      {enFormPriority::Priority3, 1, true, 3010},   {enFormPriority::Priority3, 1, false, 13010},
      {enFormPriority::Loading, 2, true, 10020},    {enFormPriority::Priority3, 99, true, 3990},
      {enFormPriority::Priority3, 100, true, 3000}, {enFormPriority::Priority3, 105, true, 3050},
      {enFormPriority::Priority0, 100, false, 10000},
  };
  GameObject* go = GameObject::Create("Form", true);
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* form = go->AddComponent<CUIForm>();
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.expected);
    // The mode has to be set before SetDisplayOrder, which works out the order from the canvas and
    // priority as they are at that moment.
    canvas->set_renderMode(c.camera ? engine::RenderMode::ScreenSpaceCamera : engine::RenderMode::ScreenSpaceOverlay);
    canvas->set_worldCamera(c.camera ? Mgr().uiCamera() : nullptr);
    form->m_priority = c.priority;
    form->SetDisplayOrder(c.openOrder);
    EXPECT_EQ(form->GetSortingOrder(), c.expected);
    // The form's own value and the one on the canvas must agree, since the canvas value is what
    // decides drawing.
    EXPECT_EQ(canvas->sortingOrder(), c.expected);
  }
}

TEST_F(FormTest, OpenFormsSortByPriorityAndOpenOrderAndCloseUpTheGap) {
  CUIForm* lower = Mgr().OpenForm(kLower, false, true, false);
  CUIForm* upper = Mgr().OpenForm(kUpper, false, true, false);
  CUIForm* overlay = Mgr().OpenForm(kPlain, false, false, false);
  ASSERT_TRUE(lower && upper && overlay);
  EXPECT_EQ(lower->GetSequence(), 1);
  EXPECT_TRUE(overlay->IsOverlay());
  Frames(1);
  // Open orders 1, 2 and 3 run across all forms rather than per priority: 3000 + 10, 4000 + 20,
  // and 3000 + 30 + 10000 for the overlay.
  EXPECT_EQ(Orders(), (std::vector<int>{3010, 4020, 13030}));
  auto* ctrl = lower->gameObject()->GetComponent<TestScreenCtrl>();
  EXPECT_EQ(ctrl->lastSortingOrder, 3010);

  // The same path again is the same form: no new sequence, no second OnOpen.
  EXPECT_EQ(Mgr().OpenForm(kLower, false, true, false), lower);
  EXPECT_EQ(lower->GetSequence(), 1);
  EXPECT_EQ(ctrl->opens, 1);

  Mgr().CloseForm(kLower);
  Frames(1);
  // The two forms left move down to open orders 1 and 2, so 4020 becomes 4010 and 13030 becomes
  // 13020.
  EXPECT_EQ(Orders(), (std::vector<int>{4010, 13020}));
}

TEST_F(FormTest, AReopenedFormTiesWithTheOldTopAndWinsAsTheNewer) {
  CUIForm* a = Mgr().OpenForm(kPlain, false, true, false);
  CUIForm* b = Mgr().OpenForm(kTiles, false, true, false);
  CUIForm* c = Mgr().OpenForm(kUpper, false, true, false);
  // The template puts this form in the 4000 band. In the same band as the others its place depends
  // on open order alone; otherwise it would stay above the reopened form whatever the sort did.
  c->m_priority = enFormPriority::Priority3;
  Frames(1);
  ASSERT_EQ(Orders(), (std::vector<int>{3010, 3020, 3030}));

  // The last flag raises an open form: it takes the top open order 3, while c still holds 3 as
  // well until the next update.
  EXPECT_EQ(Mgr().OpenForm(kPlain, false, true, true), a);
  EXPECT_EQ(a->GetSortingOrder(), 3030);  // the stale tie the sort has to break
  Frames(1);
  ASSERT_EQ(Mgr().GetForms().size(), 3u);
  EXPECT_EQ(Mgr().GetForms()[0].get(), b);
  EXPECT_EQ(Mgr().GetForms()[1].get(), c);
  EXPECT_EQ(Mgr().GetForms()[2].get(), a);
  // The update sorts first and then numbers the forms again from 1, so the tie at 3030 is gone and
  // the orders have no gap.
  EXPECT_EQ(Orders(), (std::vector<int>{3010, 3020, 3030}));
  EXPECT_TRUE(a->GetGraphicRaycaster()->enabled());
  // The reopened form is modal and now on top, so input stops there and the former top form loses
  // its raycaster.
  EXPECT_FALSE(c->GetGraphicRaycaster()->enabled());
  EXPECT_EQ(a->gameObject()->GetComponent<TestScreenCtrl>()->opens, 1);
}

TEST_F(FormTest, TheHundredthOpenFormWrapsBelowTheOthers) {
  // Open orders are counted, not stored per form, so one form asked for order 100 shows the wrap.
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  f->SetDisplayOrder(100);
  EXPECT_EQ(f->GetSortingOrder(), 3000);
  // Order 101 wraps to 1 and gives 3010, the same value as the first open form, so orders are
  // unique only while fewer than a hundred forms are open.
  f->SetDisplayOrder(101);
  EXPECT_EQ(f->GetSortingOrder(), 3010);
}

// ---- hiding ----

TEST_F(FormTest, ACoveringFormHidesWhatLiesBelowUntilItCloses) {
  // Both forms have Priority3, so opening this one first puts it at 3010, under the cover at 3020.
  CUIForm* below = Mgr().OpenForm(kPlain, false, true, false);
  CUIForm* cover = Mgr().OpenForm(kLower, false, true, false);  // hides what lies under it
  auto* ctrl = below->gameObject()->GetComponent<TestScreenCtrl>();
  Frames(1);
  EXPECT_TRUE(below->IsHided());
  EXPECT_FALSE(below->IsCanvasEnabled());
  EXPECT_FALSE(below->GetGraphicRaycaster()->enabled());
  EXPECT_EQ(ctrl->hides, 1);

  // A cover hidden for its own reason hides nothing.
  cover->Hide(HideByCustom);
  // The cover was hidden directly on the form, so the test asks the manager to work out covering
  // again; the result is read after the next frame.
  Mgr().ResetAllFormHideOrShowState();
  Frames(1);
  EXPECT_FALSE(below->IsHided());
  EXPECT_EQ(ctrl->appears, 1);
  cover->Appear(HideByCustom);
  Mgr().ResetAllFormHideOrShowState();
  Frames(1);
  EXPECT_TRUE(below->IsHided());

  Mgr().CloseForm(kLower);
  Frames(1);
  EXPECT_FALSE(below->IsHided());
  EXPECT_TRUE(below->IsCanvasEnabled());
  EXPECT_TRUE(below->GetGraphicRaycaster()->enabled());
  // The second appearance comes from the close, which lifts the cover without a call to
  // ResetAllFormHideOrShowState from here.
  EXPECT_EQ(ctrl->appears, 2);
}

TEST_F(FormTest, HideReasonsStackAndAppearReappliesTheSortingOrder) {
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  auto* ctrl = f->gameObject()->GetComponent<TestScreenCtrl>();
  // Hide reasons are kept side by side and the form shows again when the last one is taken away.
  // The controller hears of the first hide and the final appearance, not of the reasons in
  // between.
  f->Hide(HideByCustom);
  f->Hide(HideByOtherForm);
  f->Appear(HideByOtherForm);
  EXPECT_TRUE(f->IsHided());
  // Plants a wrong order on the canvas, so that the check after Appear can tell a value applied
  // again from one that was never touched.
  f->canvas->set_sortingOrder(1);
  f->Appear(HideByCustom);
  EXPECT_FALSE(f->IsHided());
  EXPECT_EQ(f->canvas->sortingOrder(), f->GetSortingOrder());
  EXPECT_EQ(ctrl->hides, 1);
  EXPECT_EQ(ctrl->appears, 1);
}

// ---- input gating ----

struct GateCase {
  const char* name;
  // Index 0 is the bottom form and 3 the top one in these arrays; an empty initializer leaves all
  // four false.
  bool modal[4];
  bool disableInput[4];
  bool hidden[4];
  bool expectEnabled[4];  // bottom to top
};

TEST_F(FormTest, InputReachesTheFormsDownToTheFirstModalOne) {
  // Input is given from the top down, up to and including the first modal form that is visible and
  // takes input. In the last case form 3 is not modal and lets input through, form 2 is hidden and
  // does not count, form 1 is modal and gets input, and form 0 below it gets none.
  const GateCase cases[] = {
      {"all modal", {true, true, true, true}, {}, {}, {false, false, false, true}},
      {"top not modal", {true, true, true, false}, {}, {}, {false, false, true, true}},
      {"top takes no input", {true, true, true, true}, {false, false, false, true}, {}, {false, false, true, false}},
      {"hidden form skipped", {true, true, true, false}, {}, {false, false, true, false}, {false, true, false, true}},
  };
  // The first three templates have Priority3 and the last Priority4, so opening them in this order
  // gives array index and stacking order the same meaning.
  const std::string paths[4] = {kPlain, kTiles, kLower, kUpper};
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    CUIForm* forms[4];
    for (int i = 0; i < 4; ++i) {
      forms[i] = Mgr().OpenForm(paths[i], false, true, false);
      ASSERT_NE(forms[i], nullptr);
      // Kept off because a covering template would hide the forms below it and change the result
      // for a reason these cases do not test.
      forms[i]->m_hideUnderForms = false;
      forms[i]->m_isModal = c.modal[i];
      forms[i]->m_disableInput = c.disableInput[i];
      // What a template with the flag set gives: the raycaster never came on.
      if (c.disableInput[i]) forms[i]->TryEnableInput(false);
      if (c.hidden[i]) forms[i]->Hide(HideByCustom);
    }
    Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(forms[i]->GetGraphicRaycaster()->enabled(), c.expectEnabled[i]) << i;
    Mgr().CloseAllForm(nullptr, true, true);
    // The closes are finished in this update. Without it the next case could be handed the closing
    // forms, still carrying the flags set above.
    Frames(1);
    ASSERT_TRUE(Mgr().GetForms().empty());
  }
}

// ---- closing ----

TEST_F(FormTest, CloseWaitsForTheNextUpdateAndBroadcastsOnce) {
  std::vector<std::string> closed;
  EventRouter::Handler<std::string> onClosed = [&](std::string p) { closed.push_back(p); };
  EventRouter::Instance()->AddEventHandler<std::string>(UIEventID::UI_FORM_CLOSED, onClosed);

  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  auto* ctrl = f->gameObject()->GetComponent<TestScreenCtrl>();
  // The handle can be asked whether the form still exists after it is destroyed, when the raw
  // pointers f and ctrl must no longer be read.
  engine::Handle<CUIForm> h(f);
  Frames(1);
  int updatesBefore = ctrl->updates;

  Mgr().CloseForm(kPlain);
  // A second close of a form that is already closing does nothing: OnClose runs once, at the first
  // call, and the event goes out once.
  Mgr().CloseForm(kPlain);
  EXPECT_EQ(ctrl->closes, 1);
  EXPECT_EQ(Mgr().GetForm(kPlain), nullptr);
  EXPECT_TRUE(closed.empty());
  // With the last flag false this open does not withdraw the close, so the form is still destroyed
  // in the next frame.
  EXPECT_EQ(Mgr().OpenForm(kPlain, false, true, false), f);  // the closing form, still going

  Frames(1);
  EXPECT_EQ(closed, (std::vector<std::string>{kPlain}));
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(TestScreenCtrl::updatesAtDestroy, updatesBefore + 1);  // one last step in the frame that closes it
  EXPECT_TRUE(Mgr().GetForms().empty());
  Frames(1);
  EXPECT_EQ(closed.size(), 1u);
}

TEST_F(FormTest, ReopeningAClosingSingletonWithdrawsTheClose) {
  int closedCount = 0;
  EventRouter::Handler<std::string> onClosed = [&](std::string) { ++closedCount; };
  EventRouter::Instance()->AddEventHandler<std::string>(UIEventID::UI_FORM_CLOSED, onClosed);
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  CUIForm* g = Mgr().OpenForm(kTiles, false, true, false);
  Frames(1);
  Mgr().CloseForm(kPlain);
  // Here the last flag is true, which cancels the pending close and raises the form above g.
  EXPECT_EQ(Mgr().OpenForm(kPlain, false, true, true), f);
  Frames(1);
  EXPECT_EQ(closedCount, 0);
  EXPECT_EQ(Mgr().GetForm(kPlain), f);
  EXPECT_EQ(Mgr().GetForms().back().get(), f);
  EXPECT_GT(f->GetSortingOrder(), g->GetSortingOrder());
  auto* ctrl = f->gameObject()->GetComponent<TestScreenCtrl>();
  // OnClose had already run inside CloseForm and OnOpen is not called again, so a controller
  // cannot count on the two coming in pairs.
  EXPECT_EQ(ctrl->closes, 1);
  EXPECT_EQ(ctrl->opens, 1);
}

TEST_F(FormTest, PooledFormsAreHiddenAndReusedOthersDestroyedWithTheirTaskReleased) {
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled);
    CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
    // Marking for the pool sticks, even through an open of the form that is already there.
    if (pooled) Mgr().OpenForm(kPlain, true, true, false);
    Mgr().OpenForm(kPlain, false, true, false);
    EXPECT_EQ(f->m_useFormPool, pooled);
    engine::Handle<CUIForm> h(f);
    // Holding the asset here keeps its retain count readable after the form that used it is gone.
    std::shared_ptr<CAsset> task = f->asset().handle();
    ASSERT_TRUE(task);
    // The form retains its asset once, however many times OpenForm has returned it.
    EXPECT_EQ(task->retainCount(), 1);
    Frames(1);
    Mgr().CloseForm(kPlain);
    Frames(1);
    EXPECT_TRUE(Mgr().GetForms().empty());
    if (!pooled) {
      EXPECT_FALSE(h.alive());
      // Destroying the form gives back its one retain, 1 to 0.
      EXPECT_EQ(task->retainCount(), 0);
      continue;
    }
    ASSERT_TRUE(h.alive());
    EXPECT_EQ(Mgr().pooledForms().size(), 1u);
    EXPECT_TRUE(f->IsHided());
    EXPECT_FALSE(f->IsCanvasEnabled());
    // Pooled forms are found whatever the letter case; open ones are matched exactly.
    CUIForm* again = Mgr().OpenForm("uiform/TEST_PLAIN", false, true, false);
    EXPECT_EQ(again, f);
    EXPECT_FALSE(f->IsHided());
    EXPECT_TRUE(Mgr().pooledForms().empty());
    // Leaving the pool counts as a new opening, so OnOpen runs again, unlike an open of a form
    // that is already there.
    EXPECT_EQ(f->gameObject()->GetComponent<TestScreenCtrl>()->opens, 2);
    // The form now goes by the path of its latest open, so the exact match on the earlier spelling
    // fails.
    EXPECT_EQ(Mgr().GetForm(kPlain), nullptr);
    EXPECT_EQ(Mgr().GetForm("uiform/TEST_PLAIN"), f);
  }
}

// ---- finding ----

TEST_F(FormTest, GetFormFindsByExactPathAndByControllerType) {
  CUIForm* lower = Mgr().OpenForm(kLower, false, true, false);
  CUIForm* upper = Mgr().OpenForm(kUpper, false, true, false);
  EXPECT_EQ(Mgr().GetForm(kLower), lower);
  EXPECT_EQ(Mgr().GetForm("uiform/test_lower"), nullptr);
  EXPECT_EQ(Mgr().GetForm<TestPopupCtrl>(kUpper), upper->gameObject()->GetComponent<TestPopupCtrl>());
  EXPECT_NE(Mgr().GetForm<TestScreenCtrl>(kLower), nullptr);
  // The lower form carries the base controller, which is no TestPopupCtrl, so asking for the
  // derived type gives null although the form is open.
  EXPECT_EQ(Mgr().GetForm<TestPopupCtrl>(kLower), nullptr);
  EXPECT_EQ(Mgr().GetForm<TestScreenCtrl>("UIForm/Test_Missing"), nullptr);
  EXPECT_EQ(Mgr().GetForm(upper->GetSequence()), upper);
  EXPECT_EQ(Mgr().GetFormByInstanceID(lower->gameObject()->GetInstanceID()), lower);
  // Folders and extension are both cut off, leaving the bare name.
  EXPECT_EQ(CUIManager::GetFormName("assets/bundle/prefabs/vantui/Canvas_Main.prefab"), "Canvas_Main");
}

TEST_F(FormTest, AMissingTemplateGivesNoFormAndUsesNoSequence) {
  engine::LogCapture capture;
  EXPECT_EQ(Mgr().OpenForm("UIForm/Test_Missing", false, true, false), nullptr);
  EXPECT_TRUE(Mgr().GetForms().empty());
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  // Numbers start at 1, so this would be 2 had the failed open taken one.
  EXPECT_EQ(f->GetSequence(), 1);
}

// ---- components ----

TEST_F(FormTest, ComponentsOnInactiveObjectsBindWhenTheFormFirstOpens) {
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  GameObject* hidden = Child(f, "Hidden");
  auto* ctrl = hidden->GetComponent<TestScreenCtrl>();
  EXPECT_TRUE(ctrl->m_isInitialized);
  EXPECT_EQ(ctrl->myForm.get(), f);
  // Binding and OnOpen reach inactive children too; only the update is held back until the object
  // is active.
  EXPECT_EQ(ctrl->opens, 1);
  Frames(2);
  EXPECT_EQ(ctrl->updates, 0);  // inactive objects are skipped without a call
  hidden->SetActive(true);
  Frames(1);
  EXPECT_EQ(ctrl->updates, 1);
  EXPECT_EQ(ctrl->opens, 1);

  engine::Object::Destroy(ctrl);
  Frames(1);
  // Two controllers were bound, the one on the form's root and this one. The destroyed one must
  // leave both lists, or the manager's later updates would reach a dead component.
  EXPECT_EQ(f->m_uiComponents.size(), 1u);
  EXPECT_EQ(f->m_customUpdateUIComponents.size(), 1u);
}

TEST_F(FormTest, UICameraAndRootAreSetUp) {
  engine::Camera* cam = Mgr().uiCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject()->name(), "UICamera");
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
  EXPECT_EQ(cam->cullingMask(), 32u);
  EXPECT_FLOAT_EQ(cam->depth(), 10);
  EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_EQ(Mgr().uiRoot()->name(), "UIRoot");
  EXPECT_TRUE(Mgr().uiRoot()->persistent());
  // As a child of the persistent root, the event system lasts as long as the root does.
  EXPECT_EQ(Mgr().GetEventSystem()->transform()->parent(), Mgr().uiRoot()->transform());
}

}  // namespace
}  // namespace formtest
