/*
 * Keeps listeners in one process-wide map, from event name to a list in order of adding. Adding
 * appends and removing erases, while a dispatch walks a copy of the list backwards and checks the
 * live list before each call. Nothing here takes a lock, so all calls belong on one thread.
 */
#include "framework/EventDispatcher.h"

#include <algorithm>

// The map is built at the first call, so a listener registered during static initialisation still
// finds it ready.
std::map<std::string, std::vector<EventDispatcher::Listener>>& EventDispatcher::observers() {
  static std::map<std::string, std::vector<Listener>> map;
  return map;
}

void EventDispatcher::AddMessageListener(const std::string& name, const Listener& call) {
  auto& list = observers()[name];
  // A listener already in the list is not added twice and keeps its old place in the order.
  if (std::find(list.begin(), list.end(), call) == list.end()) list.push_back(call);
}

void EventDispatcher::RemoveMessageListener(const std::string& name, const Listener& call) {
  auto it = observers().find(name);
  if (it == observers().end()) return;
  auto& list = it->second;
  if (auto pos = std::find(list.begin(), list.end(), call); pos != list.end()) list.erase(pos);
}

void EventDispatcher::Dispatch(const std::string& name, std::any data, const std::string& type) {
  Dispatch(name, Notification(std::move(data), type));
}

void EventDispatcher::Dispatch(const std::string& name, Notification arg) {
  auto it = observers().find(name);
  if (it == observers().end()) return;
  // The listeners present when the dispatch began, newest first. A screen that closes while the
  // event runs removes its listeners; those are skipped rather than called after they left.
  const std::vector<Listener> snapshot = it->second;
  // Counting down with an unsigned index: three listeners give 2, 1, 0, and an empty list never
  // enters the body.
  for (size_t i = snapshot.size(); i-- > 0;) {
    // Looked up afresh each round because the previous listener may have changed the list. One
    // added during the dispatch is not in the snapshot and waits for the next event.
    const auto& current = observers()[name];
    if (std::find(current.begin(), current.end(), snapshot[i]) == current.end()) continue;
    // Each listener gets the same Notification by reference, so what one changes in it the next
    // one sees.
    snapshot[i](arg);
  }
}

size_t EventDispatcher::ListenerCount(const std::string& name) {
  auto it = observers().find(name);
  return it == observers().end() ? 0 : it->second.size();
}
