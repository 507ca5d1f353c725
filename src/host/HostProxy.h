#pragma once
// A callback object handed to the host: it implements a host interface by name, and the host
// calls its methods by name. Game-side listeners derive from it and implement their methods.
#include <string>

#include "host/MethodTable.h"

namespace host {

class HostProxy {
 public:
  explicit HostProxy(std::string interfaceName) : interface_(std::move(interfaceName)) {}
  virtual ~HostProxy() = default;
  HostProxy(const HostProxy&) = delete;
  HostProxy& operator=(const HostProxy&) = delete;

  const std::string& interfaceName() const { return interface_; }

  // The host's side: call a method of the interface. Never raises; failures come back as a status.
  CallResult Invoke(const std::string& method, const Args& args, ResultType want = ResultType::Void) const {
    return methods_.Call(interface_, method, args, want);
  }

 protected:
  void Implement(const std::string& method, std::vector<Param> params, ResultType result, MethodFn fn) {
    methods_.Define(method, std::move(params), result, std::move(fn));
  }

 private:
  std::string interface_;
  MethodTable methods_;
};

}  // namespace host
