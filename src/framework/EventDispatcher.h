#pragma once
// The game's bus: listeners by event name, each taking one Notification. The most recently added
// listener hears an event first.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "framework/Notification.h"

class EventDispatcher {
 public:
  using Listener = engine::Delegate<void(Notification&)>;

  static void AddMessageListener(const std::string& name, const Listener& call);
  static void RemoveMessageListener(const std::string& name, const Listener& call);
  static void Dispatch(const std::string& name, std::any data, const std::string& type);
  // A listener that throws stops the dispatch; the exception reaches the caller.
  static void Dispatch(const std::string& name, Notification arg);

  static size_t ListenerCount(const std::string& name);

 private:
  static std::map<std::string, std::vector<Listener>>& observers();
};
