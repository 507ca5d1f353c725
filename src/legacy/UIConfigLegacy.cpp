/*
 * Resolves a widget name to a scene object, first from a map keyed by the caller's full name, then
 * by a path search under the root.
 */
#include "legacy/UIConfigLegacy.h"

#include "framework/LOG.h"

UIConfigLegacy::UIConfigLegacy(engine::Transform* trans, std::optional<std::string> strPathPrefix)
    : m_rootTrans(trans), m_strPathPrefix(std::move(strPathPrefix)) {
  if (m_strPathPrefix && !m_strPathPrefix->empty() && m_strPathPrefix->back() != '/') *m_strPathPrefix += "/";
}

engine::GameObject* UIConfigLegacy::Get(const std::string& name, bool ignoreNull) {
  auto it = m_uiObjDict.find(name);
  if (it != m_uiObjDict.end() && it->second.alive()) return it->second.get();
  std::string path = name;
  if (m_strPathPrefix && !m_strPathPrefix->empty()) {
    // What stands before the prefix is dropped, the prefix stays: with "Panel/", "Root/Panel/Btn"
    // is searched as "Panel/Btn".
    const size_t at = name.find(*m_strPathPrefix);
    if (at != std::string::npos) path = name.substr(at);
  }
  engine::Transform* found = m_rootTrans.alive() ? m_rootTrans->Find(path) : nullptr;
  if (found) {
    m_uiObjDict[name] = engine::Handle<engine::GameObject>(found->gameObject());
    return found->gameObject();
  }
  if (!ignoreNull) LOG::Error("找不到UI控件:" + name);
  return nullptr;
}
