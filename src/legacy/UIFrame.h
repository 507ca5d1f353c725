#pragma once
// A screen that runs a stack of states registered under numeric ids.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "legacy/UIConfigLegacy.h"
#include "legacy/UIState.h"
#include "uiframework/CUIComponent.h"

class UIFrame : public CUIComponent {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  // Where a screen registers its states.
  virtual void OnInitState() {}

  UIConfigLegacy& uiConfig();
  engine::GameObject* operator()(const std::string& name, bool ignoreNull = false) { return uiConfig().Get(name, ignoreNull); }
  engine::GameObject* Get(const std::string& name, bool ignoreNull = false) { return uiConfig().Get(name, ignoreNull); }
  template <class T>
  T* Get(const std::string& name, bool ignoreNull = false) {
    return uiConfig().Get<T>(name, ignoreNull);
  }

  // An id takes one state; a second registration under it is ignored.
  void RegisterState(uint32_t stateID, std::shared_ptr<UIState> state);
  void UnregisterState(uint32_t stateID);
  UIState* PushState(uint32_t stateID);
  std::shared_ptr<UIState> PopState();
  int GetStateCount() const { return static_cast<int>(m_stateStack.size()); }
  // Nothing when the stack is empty.
  UIState* GetTopState() const { return m_stateStack.empty() ? nullptr : m_stateStack.back().get(); }

 private:
  std::unique_ptr<UIConfigLegacy> _uiConfig;
  std::map<uint32_t, std::shared_ptr<UIState>> m_registedState;
  std::vector<std::shared_ptr<UIState>> m_stateStack;
};
