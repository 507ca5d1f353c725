#pragma once
// Delivery of host messages to a named scene object, on the main thread.
#include <string>

namespace host {

enum class MessageDelivery { Delivered, NoObject, NoReceiver };
const char* DeliveryName(MessageDelivery d);

class HostMessenger {
 public:
  // Main thread only: finds the active object by name (or slash path) and offers the message to
  // each of its receivers. A handler that raises is logged; the message still counts as delivered.
  static MessageDelivery Deliver(const std::string& objectName, const std::string& method, const std::string& arg);
  // Any thread: the message is delivered at the start of the next frame; a failed delivery is logged.
  static void Post(const std::string& objectName, const std::string& method, const std::string& arg);
};

}  // namespace host
