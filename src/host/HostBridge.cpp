#include "host/HostBridge.h"

#include <mutex>

namespace host {

HostBridge& HostBridge::Get() {
  static HostBridge bridge;
  return bridge;
}

void HostBridge::RegisterClass(std::shared_ptr<const HostClass> cls) {
  if (!cls) return;
  std::unique_lock lock(mutex_);
  classes_[cls->name()] = std::move(cls);
}

void HostBridge::UnregisterClass(const std::string& name) {
  std::unique_lock lock(mutex_);
  classes_.erase(name);
}

std::shared_ptr<const HostClass> HostBridge::FindClass(const std::string& name) const {
  std::shared_lock lock(mutex_);
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

CallResult HostBridge::CallStatic(const std::string& className, const std::string& method, const Args& args,
                                  ResultType want) const {
  // The class handle is held only for the call, so a host method may itself use the bridge.
  auto cls = FindClass(className);
  if (!cls) return {CallStatus::ClassNotFound, {}, "no host class " + className};
  return cls->CallStatic(method, args, want);
}

}  // namespace host
