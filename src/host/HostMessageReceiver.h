#pragma once
// Host messages arrive by method name with one text argument at a named scene object; every
// component there that implements IHostMessageReceiver is offered the message.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"

namespace host {

class IHostMessageReceiver {
 public:
  virtual ~IHostMessageReceiver() = default;
  // True when this receiver has a handler for `method` (and ran it).
  virtual bool ReceiveHostMessage(const std::string& method, const std::string& arg) = 0;
};

// A component that registers its message handlers by name.
class HostMessageReceiver : public engine::MonoBehaviour, public IHostMessageReceiver {
 public:
  void RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler) {
    handlers_[method] = std::move(handler);
  }
  bool ReceiveHostMessage(const std::string& method, const std::string& arg) override {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) return false;
    it->second(arg);
    return true;
  }

 private:
  std::map<std::string, std::function<void(const std::string&)>> handlers_;
};

}  // namespace host
