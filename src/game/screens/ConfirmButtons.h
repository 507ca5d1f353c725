#pragma once
// The close, cancel and OK buttons that both confirm dialogs of the chooser carry at the same
// paths, found and hooked in one place.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/screens/ScreenFind.h"
#include "uiframework/UIEventListener.h"

namespace screens {

struct ConfirmButtons {
  engine::Handle<engine::GameObject> close, cancel, ok;

  static ConfirmButtons Find(engine::Transform* root, const char* screen) {
    return {FindAs<engine::GameObject>(root, "Bg/CloseBtn", screen), FindAs<engine::GameObject>(root, "Bg/CancelBtn", screen),
            FindAs<engine::GameObject>(root, "Bg/OkBtn", screen)};
  }
  // Close and cancel both dismiss; OK confirms.
  void Hook(bool add, const UIVoidPointerEvent& dismiss, const UIVoidPointerEvent& confirm) const {
    auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
      if (!go) return;
      if (add) UIEventListener::AddOnClickListener(go, fn);
      else UIEventListener::RemoveOnClickListener(go, fn);
    };
    hook(close.get(), dismiss);
    hook(cancel.get(), dismiss);
    hook(ok.get(), confirm);
  }
};

}  // namespace screens
