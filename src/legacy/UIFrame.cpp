/*
 * Keeps states in a map by id and in a stack of shared pointers, so a state must be registered
 * before it can be pushed. A push pauses the old top before the new one takes over, and a pop
 * exits the top before the one beneath resumes. Teardown empties the stack first, then removes the
 * registered states.
 */
#include "legacy/UIFrame.h"

#include "framework/LOG.h"

// A stacked screen registers its states at creation instead of binding to a form the usual way.
void UIFrame::OnCreate() { OnInitState(); }

void UIFrame::OnDestroy() {
  CUIComponent::OnDestroy();
  while (!m_stateStack.empty()) PopState();
  for (auto& [id, state] : m_registedState) state->OnRemove();
  m_registedState.clear();
}

UIConfigLegacy& UIFrame::uiConfig() {
  if (!_uiConfig) _uiConfig = std::make_unique<UIConfigLegacy>(transform(), std::nullopt);
  return *_uiConfig;
}

void UIFrame::RegisterState(uint32_t stateID, std::shared_ptr<UIState> state) {
  if (!state || m_registedState.count(stateID)) return;
  m_registedState[stateID] = state;
  state->OnRegister();
}

void UIFrame::UnregisterState(uint32_t stateID) {
  auto it = m_registedState.find(stateID);
  if (it == m_registedState.end()) return;
  // The local copy keeps the state alive past the erase, so OnRemove still has an object to run
  // on.
  auto state = it->second;
  m_registedState.erase(it);
  state->OnRemove();
}

UIState* UIFrame::PushState(uint32_t stateID) {
  auto it = m_registedState.find(stateID);
  if (it == m_registedState.end()) {
    LOG::Error("未注册UIState:stateID = " + std::to_string(stateID));
    return nullptr;
  }
  if (!m_stateStack.empty()) m_stateStack.back()->OnPause();
  auto state = it->second;
  m_stateStack.push_back(state);
  // A state pushed again before a pop has cleared its flag is resumed, not entered a second time.
  if (state->IsEnter()) {
    state->OnResume();
  } else {
    state->IsEnter(true);
    state->OnEnter();
  }
  return state.get();
}

std::shared_ptr<UIState> UIFrame::PopState() {
  if (m_stateStack.empty()) return nullptr;
  auto top = m_stateStack.back();
  m_stateStack.pop_back();
  top->IsEnter(false);
  top->OnExit();
  if (!m_stateStack.empty()) m_stateStack.back()->OnResume();
  return top;
}
