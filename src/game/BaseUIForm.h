#pragma once
// Base of every game screen. A screen keeps the bus listeners it added while open and takes them
// all off the bus when it closes, so a closed screen never hears an event.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "framework/EventDispatcher.h"

class BaseUIForm : public engine::MonoBehaviour {
 public:
  virtual void OnOpen();
  virtual void OnClose();

  // Adds the listener to the bus and remembers it for OnClose.
  void AddEventListener(const std::string& name, const EventDispatcher::Listener& call);
  size_t listenerCount() const { return m_eventListeners.size(); }

 protected:
  std::vector<std::pair<std::string, EventDispatcher::Listener>> m_eventListeners;
};
