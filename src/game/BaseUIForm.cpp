#include "game/BaseUIForm.h"

void BaseUIForm::OnOpen() { m_eventListeners.clear(); }

void BaseUIForm::OnClose() {
  for (auto& [name, call] : m_eventListeners) EventDispatcher::RemoveMessageListener(name, call);
  m_eventListeners.clear();
}

void BaseUIForm::AddEventListener(const std::string& name, const EventDispatcher::Listener& call) {
  EventDispatcher::AddMessageListener(name, call);
  m_eventListeners.emplace_back(name, call);
}
