/*
 * Steps a toast layer through counted frames to check where its toasts stand and how long they
 * last, then checks that closing a screen drops its listeners. The toast tests build the layer by
 * hand and open it directly, while the last test goes through CUIManager, because ResManager finds
 * the layer there and keeps it between calls. Sixty frames make one second, so changing one Frames
 * call shifts the checks after it.
 */
#include "game/ToastUICtr.h"

#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/media/Animator.h"
#include "assetsystem/ResManager.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"
#include "game/GameFixture.h"
#include "game/ToastItem.h"
#include "game/UIFormName.h"
#include "uiframework/CUIManager.h"

namespace {

class ToastUICtrTest : public gametest::GameTest {
 protected:
  // The Mask child is parented before the component is added and opened, so the layer can find it.
  // A failed ASSERT here keeps the test body from running on null members.
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Canvas_ToastUI", true);
    engine::GameObject* mask = engine::GameObject::Create("Mask", true);
    mask->transform()->SetParent(root->transform(), false);
    toasts = root->AddComponent<ToastUICtr>();
    toasts->OnOpen();
    ASSERT_TRUE(toasts->Mask);
    ASSERT_TRUE(toasts->toastItemPrefab) << "the toast template loads from the resource store";
  }
  engine::Transform* Mask() { return toasts->Mask->transform(); }
  // The index follows child order, oldest toast first. Once a toast is destroyed, those behind it
  // move down one index, so the same i can mean another toast later.
  float Height(int i) { return dynamic_cast<engine::RectTransform*>(Mask()->GetChild(i))->anchoredPosition().y; }
  ToastUICtr* toasts = nullptr;
};

// Requests fall at frames 0, 60 and 120. The first toast goes at 1.5 + 1 = 2.5 s, which is frame
// 150; the second, requested at 1 s, lasts until 3.5 s and is still a child at the end.
TEST_F(ToastUICtrTest, OlderToastsArePushedUpAndEachGoesAfterItsTimePlusOneSecond) {
  toasts->ShowToast("first", 1.5f);
  ASSERT_EQ(Mask()->childCount(), 1);
  ToastItem* first = Mask()->GetChild(0)->gameObject()->GetComponent<ToastItem>();
  EXPECT_EQ(first->messageTransform->gameObject()->GetComponent<engine::Text>()->text(), "first");
  Frames(1);
  EXPECT_FLOAT_EQ(Height(0), 475.f);
  EXPECT_TRUE(first->gameObject()->GetComponent<engine::Animator>()->GetBool("show"));

  Frames(59);  // one second after the first request
  toasts->ShowToast("second", 1.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Height(1), 475.f) << "a new toast starts at the same height";
  EXPECT_GT(Height(0), 475.f);
  Frames(29);  // 0.5 s after the second request
  // One push is 583 - 475 = 108 units and is complete within 30 frames.
  EXPECT_FLOAT_EQ(Height(0), 583.f);
  EXPECT_FLOAT_EQ(Height(1), 475.f);

  // 1.5 s after the first request its fade starts; 2.5 s after it, it is gone.
  Frames(30);
  EXPECT_FALSE(first->gameObject()->GetComponent<engine::Animator>()->GetBool("show"));
  toasts->ShowToast("third", 1.5f);  // also pushes the one fading out
  engine::Handle<engine::GameObject> h(first->gameObject());
  Frames(29);
  EXPECT_TRUE(h.alive());
  EXPECT_GT(Height(0), 583.f);
  Frames(1);  // 2.5 s since the first request
  EXPECT_FALSE(h.alive());
  EXPECT_FLOAT_EQ(Height(0), 583.f) << "the second toast, pushed by the third";
  EXPECT_EQ(Mask()->childCount(), 2);
}

TEST_F(ToastUICtrTest, ABonusToastStartsAtZero) {
  toasts->ShowToast("bonus", 1.5f);
  auto* item = Mask()->GetChild(0)->gameObject()->GetComponent<ToastItem>();
  // The flag is set after ShowToast but before the first frame, so the call itself must not fix
  // the start height.
  item->IsBonusItem = true;
  Frames(1);
  EXPECT_FLOAT_EQ(Height(0), 0.f);
}

TEST_F(ToastUICtrTest, ScreenBaseSweepsOnlyItsCachedListeners) {
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<BaseUIForm>();
  EXPECT_TRUE(screen->HasCustomUpdateFlag(eUpdate)) << "every screen is ticked by its form";
  screen->OnOpen();
  EventLog log;
  log.Listen("Other");
  screen->OnClose();
  EXPECT_EQ(EventDispatcher::ListenerCount("Other"), 1u) << "a screen with an empty cache changes nothing";

  int heard = 0;
  screen->OnOpen();
  screen->addMessageListener("Cached", EventDispatcher::Listener([&](Notification&) { ++heard; }));
  EXPECT_THROW(screen->addMessageListener("Cached", EventDispatcher::Listener([](Notification&) {})),
               std::invalid_argument);
  // This dispatch gives the one count expected below; the one after OnClose must find no listener.
  EventDispatcher::Dispatch("Cached", Notification());
  screen->OnClose();
  EventDispatcher::Dispatch("Cached", Notification());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(screen->listenerCount(), 0u);
}

TEST_F(ToastUICtrTest, AClosedScreenHearsNothing) {
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<BaseUIForm>();
  screen->OnOpen();
  int heard = 0;
  screen->AddEventListener("Listened", EventDispatcher::Listener([&](Notification&) { ++heard; }));
  EventDispatcher::Dispatch("Listened", {}, "");
  screen->OnClose();
  EventDispatcher::Dispatch("Listened", {}, "");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(screen->listenerCount(), 0u);
}

// The text service's toasts find the open layer through the form manager, keep it, and look for
// it again once its form has gone.
class ToastLayerTest : public gametest::GameTest {};

TEST_F(ToastLayerTest, ToastsFindTheOpenLayerAndFindItAgainOnceItIsGone) {
  // The kept layer is static and can outlast a test, so it is emptied before the lookup is tried
  // without any form.
  ResManager::toastUICtr.reset();
  CUIManager::CreateInstance();
  CUIManager& ui = *CUIManager::Instance();
  EXPECT_NO_THROW(ResManager::ToastShow("nobody hears this"));
  EXPECT_FALSE(ResManager::toastUICtr);

  ASSERT_NE(ui.OpenForm(UIFormName::Canvas_ToastUI, false, true, false), nullptr);
  Frames(1);
  ToastUICtr* first = ui.GetForm<ToastUICtr>(UIFormName::Canvas_ToastUI);
  ASSERT_NE(first, nullptr);
  ResManager::ToastShow("one");
  EXPECT_EQ(ResManager::toastUICtr.get(), first);
  ASSERT_TRUE(first->Mask);
  EXPECT_EQ(first->Mask->transform()->childCount(), 1);

  ui.CloseForm(UIFormName::Canvas_ToastUI);
  ui.Update();  // the start component's tick finishes the close
  Frames(1);
  EXPECT_FALSE(ResManager::toastUICtr);  // the kept layer went with its form
  // With no layer open the toast is dropped, and that miss must not stop the next lookup from
  // finding the new form.
  ResManager::ToastShow("no layer now");
  ASSERT_NE(ui.OpenForm(UIFormName::Canvas_ToastUI, false, true, false), nullptr);
  Frames(1);
  ResManager::ToastShow("two");
  EXPECT_EQ(ResManager::toastUICtr.get(), ui.GetForm<ToastUICtr>(UIFormName::Canvas_ToastUI));
  EXPECT_TRUE(ResManager::toastUICtr);
  CUIManager::DestroyInstance();
}

}  // namespace
