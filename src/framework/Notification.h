#pragma once
#include <any>
#include <string>

// The payload of EventDispatcher: any data and a type text, both open to listeners.
class Notification {
 public:
  Notification() = default;
  Notification(std::any data, std::string type) : Data(std::move(data)), Type(std::move(type)) {}
  std::any Data;
  std::string Type;
};
