#pragma once
// The game's road to its host: static calls of a host class's methods by class and method name,
// with boxed arguments in the host's order and typed results. A call never raises into the game;
// a class that cannot be obtained, a missing method and a failing host are told apart by status.
#include <memory>
#include <shared_mutex>
#include <type_traits>
#include <string>
#include <unordered_map>

#include "host/HostClass.h"

namespace host {

class HostBridge {
 public:
  static HostBridge& Get();

  void RegisterClass(std::shared_ptr<const HostClass> cls);
  void UnregisterClass(const std::string& name);
  // The handle of a host class, or null when no class of that name can be obtained.
  std::shared_ptr<const HostClass> FindClass(const std::string& name) const;

  CallResult CallStatic(const std::string& className, const std::string& method, const Args& args = {},
                        ResultType want = ResultType::Void) const;

  // The same with the result read as T: bool, int32_t, int64_t, std::string or Bytes.
  template <class T>
  Typed<T> Call(const std::string& className, const std::string& method, const Args& args = {}) const {
    CallResult r = CallStatic(className, method, args, ResultFor<T>());
    Typed<T> out;
    out.status = r.status;
    out.message = std::move(r.message);
    if (!r.ok()) return out;
    if (r.value.isNull()) {
      out.null = true;
      return out;
    }
    if constexpr (std::is_same_v<T, bool>) out.value = r.value.AsBool();
    else if constexpr (std::is_same_v<T, int32_t>) out.value = r.value.AsInt();
    else if constexpr (std::is_same_v<T, int64_t>) out.value = r.value.AsLong();
    else if constexpr (std::is_same_v<T, std::string>) out.value = r.value.AsString();
    else out.value = r.value.AsBytes();
    return out;
  }

  template <class T>
  static constexpr ResultType ResultFor() {
    if constexpr (std::is_same_v<T, bool>) return ResultType::Bool;
    else if constexpr (std::is_same_v<T, int32_t>) return ResultType::Int;
    else if constexpr (std::is_same_v<T, int64_t>) return ResultType::Long;
    else if constexpr (std::is_same_v<T, std::string>) return ResultType::String;
    else {
      static_assert(std::is_same_v<T, Bytes>, "host results are bool, int32_t, int64_t, std::string or Bytes");
      return ResultType::Bytes;
    }
  }

 private:
  HostBridge() = default;
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const HostClass>> classes_;
};

}  // namespace host
