#pragma once
// Child lookup by fixed path for the game's screens and the phone-prize page: a path missing from
// a template is logged with the screen's name and leaves an empty handle, so one broken child
// cannot take the whole screen down. It lives with the forms it looks into, below every library
// whose screens use it.
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "framework/LOG.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIManager.h"

namespace screens {

inline engine::Transform* FindChild(engine::Transform* root, const char* path, const char* screen) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) LOG::Error(std::string(screen) + ": 找不到子物体 " + path, false);
  return t;
}

template <class T>
engine::Handle<T> FindAs(engine::Transform* root, const char* path, const char* screen) {
  engine::Transform* t = FindChild(root, path, screen);
  if (!t) return {};
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return engine::Handle<T>(t->gameObject());
  } else if constexpr (std::is_base_of_v<engine::Transform, T>) {
    return engine::Handle<T>(dynamic_cast<T*>(t));
  } else {
    T* c = t->gameObject()->GetComponent<T>();
    if (!c) LOG::Error(std::string(screen) + ": " + path + " 缺少组件", false);
    return engine::Handle<T>(c);
  }
}

// Whether the form is open and not on its way out: screens that stop the level clock leave it
// stopped while another such screen stays.
inline bool FormStaysOpen(const char* formPath) {
  CUIManager* ui = CUIManager::HasInstance() ? CUIManager::Instance() : nullptr;
  CUIForm* f = ui ? ui->GetForm(formPath) : nullptr;
  return f && !f->IsNeedClose();
}

}  // namespace screens
