#pragma once
// The one place the bridge classes meet the host: a failing host call is an error the caller sees,
// not a default answer that would look like the host's.
#include <stdexcept>
#include <string>

#include "host/HostBridge.h"

namespace hostcall {

class HostCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
T Get(const char* cls, const char* method, const host::Args& args = {}) {
  auto r = host::HostBridge::Get().Call<T>(cls, method, args);
  if (!r.ok())
    throw HostCallError(std::string(cls) + "." + method + ": " + host::StatusName(r.status) + " " + r.message);
  return r.value;
}

inline void Run(const char* cls, const char* method, const host::Args& args = {}) {
  auto r = host::HostBridge::Get().CallStatic(cls, method, args, host::ResultType::Void);
  if (!r.ok())
    throw HostCallError(std::string(cls) + "." + method + ": " + host::StatusName(r.status) + " " + r.message);
}

}  // namespace hostcall
