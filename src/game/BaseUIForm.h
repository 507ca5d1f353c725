#pragma once
// Base of every game screen. Every screen is ticked by its form each frame, and a screen may keep
// the bus listeners it added in a cache that is swept off the bus when it closes.
#include <map>
#include <string>

#include "framework/EventDispatcher.h"
#include "uiframework/CUIComponent.h"

class BaseUIForm : public CUIComponent {
 public:
  BaseUIForm() = default;

  void Initialize(CUIForm* form) override;
  void OnOpen() override;
  void OnClose() override;

  void removeMessageListeners();
  // Adds the listener to the bus and to the cache; a name already cached throws
  // std::invalid_argument after the bus has the listener.
  void addMessageListener(const std::string& eventName, const EventDispatcher::Listener& listener);
  void InitMessageListenerCache();

  // Older spelling kept for callers that still use it.
  void AddEventListener(const std::string& eventName, const EventDispatcher::Listener& listener) {
    addMessageListener(eventName, listener);
  }
  size_t listenerCount() const { return m_messageListenerCache.size(); }

 protected:
  // Every button of the game's screens plays the click first.
  static void ClickSound();
  std::map<std::string, EventDispatcher::Listener> m_messageListenerCache;
};
