/*
 * Hands a text message to the receiver components of one named scene object. Post copies its three
 * strings into a task on the main-thread queue, so the caller's strings may be gone by the time it
 * runs; the task calls Deliver. Deliver reports its outcome to the caller, while Post, having
 * nobody to return it to, logs any outcome other than Delivered.
 */
#include "host/HostMessenger.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "host/HostMessageReceiver.h"
#include "host/MainThreadQueue.h"

namespace host {

const char* DeliveryName(MessageDelivery d) {
  switch (d) {
    case MessageDelivery::Delivered: return "delivered";
    case MessageDelivery::NoObject: return "no such object";
    case MessageDelivery::NoReceiver: return "no receiver for it";
  }
  return "?";
}

MessageDelivery HostMessenger::Deliver(const std::string& objectName, const std::string& method,
                                       const std::string& arg) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  if (!go) return MessageDelivery::NoObject;
  // Handles: a handler may destroy components of its own object.
  std::vector<engine::Handle<engine::Component>> targets;
  for (auto& c : go->components())
    if (!c->destroyPending() && dynamic_cast<IHostMessageReceiver*>(c.get())) targets.emplace_back(c.get());
  bool handled = false;
  // The component list is no longer touched here, so handlers may change it. A null from the
  // handle also casts to null and is skipped below.
  for (auto& h : targets) {
    auto* r = dynamic_cast<IHostMessageReceiver*>(h.get());
    if (!r) continue;
    try {
      // The call stands to the left of ||; the other way round, the receivers after the first
      // success would never be called.
      handled = r->ReceiveHostMessage(method, arg) || handled;
    } catch (const std::exception& e) {
      handled = true;
      engine::Debug::LogError("host message " + method + " to " + objectName + " failed: " + e.what());
    }
  }
  return handled ? MessageDelivery::Delivered : MessageDelivery::NoReceiver;
}

void HostMessenger::Post(const std::string& objectName, const std::string& method, const std::string& arg) {
  MainThreadQueue::Get().Post([objectName, method, arg] {
    MessageDelivery d = Deliver(objectName, method, arg);
    if (d != MessageDelivery::Delivered)
      engine::Debug::LogWarning("host message " + method + " to " + objectName + ": " + DeliveryName(d));
  });
}

}  // namespace host
