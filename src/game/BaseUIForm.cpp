/*
 * Ties a screen's bus listeners to a cache: adding writes to both, and closing walks the cache to
 * take each listener off the bus. Opening empties the cache without touching the bus, so a
 * listener has to be added after OnOpen for the close to find it.
 */
#include "game/BaseUIForm.h"

#include "game/AudioManager.h"

#include <stdexcept>

void BaseUIForm::Initialize(CUIForm* form) {
  if (m_isInitialized) return;
  // Set before the base registers us, so the form puts every screen in its per-frame list.
  m_customUpdateFlags |= eUpdate;
  CUIComponent::Initialize(form);
}

void BaseUIForm::OnOpen() {
  CUIComponent::OnOpen();
  m_messageListenerCache.clear();
}

void BaseUIForm::OnClose() {
  CUIComponent::OnClose();
  removeMessageListeners();
}

void BaseUIForm::removeMessageListeners() {
  for (const auto& [name, listener] : m_messageListenerCache) EventDispatcher::RemoveMessageListener(name, listener);
  m_messageListenerCache.clear();
}

void BaseUIForm::addMessageListener(const std::string& eventName, const EventDispatcher::Listener& listener) {
  EventDispatcher::AddMessageListener(eventName, listener);
  if (!m_messageListenerCache.emplace(eventName, listener).second)
    throw std::invalid_argument("duplicate listener for " + eventName);
}

// Forgets the cached listeners but leaves them on the bus, unlike removeMessageListeners.
void BaseUIForm::InitMessageListenerCache() { m_messageListenerCache = {}; }

void BaseUIForm::ClickSound() { AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false); }
