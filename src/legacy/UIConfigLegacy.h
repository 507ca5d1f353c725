#pragma once
// Widgets of a screen found by path under a root, kept once found. Misses are looked up again
// next time, since a widget may appear later.
#include <map>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class UIConfigLegacy {
 public:
  UIConfigLegacy(engine::Transform* trans, std::optional<std::string> strPathPrefix);

  engine::GameObject* operator()(const std::string& name, bool ignoreNull = false) { return Get(name, ignoreNull); }
  engine::GameObject* Get(const std::string& name, bool ignoreNull = false);
  template <class T>
  T* Get(const std::string& name, bool ignoreNull = false) {
    engine::GameObject* go = Get(name, ignoreNull);
    return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  engine::Handle<engine::Transform> m_rootTrans;
  std::optional<std::string> m_strPathPrefix;
  std::map<std::string, engine::Handle<engine::GameObject>> m_uiObjDict;
};
