#pragma once
// How the callback proxies' C++ argument types cross the host bridge: the parameter kind a host
// interface method declares for each, and the boxed value read back as it.
#include <cstdint>
#include <string>
#include <type_traits>

#include "host/HostValue.h"

namespace proxyargs {

template <class T>
host::Param ParamOf() {
  using K = host::ParamKind;
  if constexpr (std::is_same_v<T, bool>) return host::P(K::Bool);
  else if constexpr (std::is_same_v<T, int32_t>) return host::P(K::Int);
  else if constexpr (std::is_same_v<T, int64_t>) return host::P(K::Long);
  else if constexpr (std::is_same_v<T, std::string>) return host::P(K::String);
  else if constexpr (std::is_same_v<T, host::Bytes>) return host::P(K::Bytes);
  else {
    static_assert(std::is_same_v<T, host::StringArray>, "callback arguments are bool, ints, text, bytes or text arrays");
    return host::P(K::StringArray);
  }
}

// Null text and arrays from the host arrive empty.
template <class T>
T ValueAs(const host::Value& v) {
  if constexpr (std::is_same_v<T, bool>) return v.AsBool();
  else if constexpr (std::is_same_v<T, int32_t>) return v.AsInt();
  else if constexpr (std::is_same_v<T, int64_t>) return v.AsLong();
  else if constexpr (std::is_same_v<T, std::string>) return v.AsNullableString().value_or("");
  else if constexpr (std::is_same_v<T, host::Bytes>) return v.isNull() ? host::Bytes{} : v.AsBytes();
  else return v.isNull() ? host::StringArray{} : v.AsStringArray();
}

}  // namespace proxyargs
