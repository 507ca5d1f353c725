#pragma once
// Callback objects the host calls back through its IFunc interfaces: each implements the
// interface's Invoke by running its function and handing the result back. The result type comes
// first among the type parameters.
#include <functional>
#include <utility>

#include "host/HostBridge.h"
#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "rewards/ProxyArgs.h"

namespace JFunc {

namespace detail {
template <class TResult, class... A>
class Proxy : public host::HostProxy {
 public:
  std::function<TResult(A...)> m_callback;

  Proxy(const char* interfaceName, std::function<TResult(A...)> callback)
      : host::HostProxy(interfaceName), m_callback(std::move(callback)) {
    Implement(host::names::kInvokeMethod, {proxyargs::ParamOf<A>()...}, host::HostBridge::ResultFor<TResult>(),
              [this](const host::Args& a) { return host::Value(Call(a, std::index_sequence_for<A...>{})); });
  }
  using host::HostProxy::Invoke;
  // A proxy made without a function answers the result type's default.
  TResult Invoke(A... args) const { return m_callback ? m_callback(std::move(args)...) : TResult{}; }

 private:
  template <size_t... I>
  TResult Call(const host::Args& a, std::index_sequence<I...>) const {
    return Invoke(proxyargs::ValueAs<A>(a[I])...);
  }
};
}  // namespace detail

template <class TResult>
class Zero : public detail::Proxy<TResult> {
 public:
  explicit Zero(std::function<TResult()> callback) : detail::Proxy<TResult>(host::names::kIFuncZero, std::move(callback)) {}
};
template <class TResult, class T>
class One : public detail::Proxy<TResult, T> {
 public:
  explicit One(std::function<TResult(T)> callback) : detail::Proxy<TResult, T>(host::names::kIFuncOne, std::move(callback)) {}
};
template <class TResult, class T1, class T2>
class Two : public detail::Proxy<TResult, T1, T2> {
 public:
  explicit Two(std::function<TResult(T1, T2)> callback)
      : detail::Proxy<TResult, T1, T2>(host::names::kIFuncTwo, std::move(callback)) {}
};
template <class TResult, class T1, class T2, class T3>
class Three : public detail::Proxy<TResult, T1, T2, T3> {
 public:
  explicit Three(std::function<TResult(T1, T2, T3)> callback)
      : detail::Proxy<TResult, T1, T2, T3>(host::names::kIFuncThree, std::move(callback)) {}
};

}  // namespace JFunc
