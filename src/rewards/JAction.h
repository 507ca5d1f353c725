/*
 * Turns a host call, which arrives as a list of untyped values, into a typed C++ call. Proxy
 * registers one handler, which unpacks the values by position and runs the stored function; Zero
 * to Three only choose the interface name and the parameter count.
 */
#pragma once
// Callback objects the host calls back through its IAction interfaces: each implements the
// interface's Invoke by running the action it was made with.
#include <functional>
#include <utility>

#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "rewards/ProxyArgs.h"

namespace JAction {

namespace detail {
template <class... A>
class Proxy : public host::HostProxy {
 public:
  std::function<void(A...)> m_callback;

  Proxy(const char* interfaceName, std::function<void(A...)> callback)
      : host::HostProxy(interfaceName), m_callback(std::move(callback)) {
    // The handler holds this, so the object must stay at its address for as long as the host can
    // call it.
    Implement(host::names::kInvokeMethod, {proxyargs::ParamOf<A>()...}, host::ResultType::Void, [this](const host::Args& a) {
      Call(a, std::index_sequence_for<A...>{});
      return host::Value();
    });
  }
  using host::HostProxy::Invoke;
  // C++ code can call this directly; with an empty function it does nothing.
  void Invoke(A... args) const {
    if (m_callback) m_callback(std::move(args)...);
  }

 private:
  // Pairs each type with its position: for int and std::string it expands to
  // Invoke(ValueAs<int>(a[0]), ValueAs<std::string>(a[1])). The list must hold a value for each
  // type.
  template <size_t... I>
  void Call(const host::Args& a, std::index_sequence<I...>) const {
    Invoke(proxyargs::ValueAs<A>(a[I])...);
  }
};
}  // namespace detail

class Zero : public detail::Proxy<> {
 public:
  explicit Zero(std::function<void()> callback) : Proxy(host::names::kIActionZero, std::move(callback)) {}
};
template <class T>
class One : public detail::Proxy<T> {
 public:
  explicit One(std::function<void(T)> callback) : detail::Proxy<T>(host::names::kIActionOne, std::move(callback)) {}
};
template <class T1, class T2>
class Two : public detail::Proxy<T1, T2> {
 public:
  explicit Two(std::function<void(T1, T2)> callback) : detail::Proxy<T1, T2>(host::names::kIActionTwo, std::move(callback)) {}
};
template <class T1, class T2, class T3>
class Three : public detail::Proxy<T1, T2, T3> {
 public:
  explicit Three(std::function<void(T1, T2, T3)> callback)
      : detail::Proxy<T1, T2, T3>(host::names::kIActionThree, std::move(callback)) {}
};

}  // namespace JAction
