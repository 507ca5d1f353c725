/*
 * Builds a debug menu by cloning a hidden template button for each row of a static table that
 * pairs a caption with a member function. A click calls the row's function on this object, which
 * shows the log console, opens the resource dump form, or loads a prefab and then opens its form.
 * Adding a test means adding a method and a table row.
 */
#include "legacy/UITest.h"

#include "assetsystem/ABSystem.h"
#include "assetsystem/CAsset.h"
#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/LOG.h"
#include "legacy/LogConsoleWindowManager.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIID.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UITest>("UITest").Field("btnClose", &UITest::btnClose).Field("prefabButton", &UITest::prefabButton);
});
}  // namespace

const std::vector<UITest::Entry>& UITest::Entries() {
  static const std::vector<Entry> entries = {
      {{"显示日志控制台"}, &UITest::ShowWindowConsole},
      {{"资源检测"}, &UITest::AbResCheck},
      {{"Google SDK"}, &UITest::GoogleSDK},
  };
  return entries;
}

void UITest::OnCreate() {
  CUIComponent::OnCreate();
  if (btnClose.alive()) UIEventListener::AddOnClickListener(btnClose.get(), UIVoidPointerEvent::Bind(this, &UITest::OnCloseClick));
  if (!prefabButton.alive()) return;
  // The template itself stays hidden, so each copy has to be switched on separately.
  prefabButton->SetActive(false);
  engine::Handle<UITest> self(this);
  for (const Entry& entry : Entries()) {
    engine::GameObject* button = DuplicateGO(prefabButton.get());
    button->SetActive(true);
    if (auto* caption = button->GetComponentInChildren<engine::Text>(true)) caption->set_text(entry.attribute.name);
    // The closure holds a handle and a copy of the member pointer, so a click that arrives after
    // this object has gone does nothing.
    EventTriggerListener::Get(button)->onClick += EventTriggerListener::VoidDelegate::D([self, method = entry.method](engine::GameObject*) {
      if (self.alive()) (self.get()->*method)();
    });
    buttons_.emplace_back(button);
  }
}

void UITest::OnDestroy() {
  // The delegate is built again from the same object and method as in OnCreate, since no copy of
  // it was stored.
  if (btnClose.alive())
    UIEventListener::RemoveOnClickListener(btnClose.get(), UIVoidPointerEvent::Bind(this, &UITest::OnCloseClick));
  CUIComponent::OnDestroy();
}

void UITest::OnCloseClick(engine::PointerEventData&) {
  if (myForm.alive()) myForm->Close();
}

void UITest::ShowWindowConsole() {
  LogConsoleWindowManager* windows = LogConsoleWindowManager::Instance();
  if (windows && windows->IsConsoleVisible()) return;
  if (!windows) {
    LOG::Error("UITest: 找不到日志控制台的窗口管理器");
    return;
  }
  windows->PopUpConsole();
}

void UITest::AbResCheck() {
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(CUIID::Canvas_Dump_Res, false, false, false);
}

void UITest::GoogleSDK() {
  engine::Handle<UITest> self(this);
  if (!ABSystem::ui.bundle) return;
  ABSystem::ui.bundle->LoadAsync("UITest", ePrefab, CUIID::Canvas_GoogleSDK, CAsset::Callback([self](std::shared_ptr<CAsset> task) {
    // The load can finish after this form has gone or come back with no asset; either way no form
    // is opened.
    if (!self.alive() || !task) return;
    task->Retain(AbReferencer(static_cast<const void*>(self.get())));
    if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(CUIID::Canvas_GoogleSDK, false, false, false);
  }), true);
}
