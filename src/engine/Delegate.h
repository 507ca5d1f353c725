#pragma once
// Callbacks that compare equal for the same target and method, so a listener added once can be
// removed later by building the same delegate again. Multicast delegates combine them.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct DelegateKey {
  const void* target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  unsigned long long unique = 0;  // lambdas: equal only to their own copies
  bool operator==(const DelegateKey&) const = default;
};

namespace detail {
unsigned long long NextDelegateId();
template <class M>
std::array<unsigned char, 2 * sizeof(void*)> MethodBytes(M m) {
  static_assert(sizeof(M) <= 2 * sizeof(void*));
  std::array<unsigned char, 2 * sizeof(void*)> b{};
  std::memcpy(b.data(), &m, sizeof(M));
  return b;
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}
  // A free function: equal to every delegate of the same function.
  Delegate(R (*fn)(A...)) : fn_(fn) {
    key_.method = detail::MethodBytes(fn);
  }
  // Any other callable: equal only to copies of this delegate.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              !std::is_same_v<std::decay_t<F>, R (*)(A...)> &&
                                              std::is_invocable_r_v<R, F&, A...>>>
  Delegate(F&& f) : fn_(std::forward<F>(f)) {
    key_.unique = detail::NextDelegateId();
  }

  // A method of an object. When the object is a scene object or component that is gone, the call
  // does nothing (and gives a default value).
  template <class T>
  static Delegate Bind(T* obj, R (T::*m)(A...)) {
    Delegate d;
    d.key_.target = obj;
    d.key_.method = detail::MethodBytes(m);
    if constexpr (std::is_base_of_v<Object, T>) {
      Handle<T> h(obj);
      d.fn_ = [h, m](A... a) -> R {
        if (T* p = h.get()) return (p->*m)(std::forward<A>(a)...);
        if constexpr (!std::is_void_v<R>) return R{};
      };
    } else {
      d.fn_ = [obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); };
    }
    return d;
  }
  template <class T>
  static Delegate Bind(const T* obj, R (T::*m)(A...) const) {
    Delegate d;
    d.key_.target = obj;
    d.key_.method = detail::MethodBytes(m);
    d.fn_ = [obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); };
    return d;
  }
  // A callable with an identity given by the caller (target and a tag), for listeners that are
  // lambdas but must be removable by value.
  template <class F>
  static Delegate Keyed(const void* target, const void* tag, F&& f) {
    Delegate d;
    d.fn_ = std::forward<F>(f);
    d.key_.target = target;
    d.key_.method = detail::MethodBytes(tag);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  R operator()(A... a) const { return fn_(std::forward<A>(a)...); }
  bool operator==(const Delegate& o) const { return fn_ && o.fn_ && key_ == o.key_; }
  bool operator==(std::nullptr_t) const { return !fn_; }
  const DelegateKey& key() const { return key_; }
  const void* target() const { return key_.target; }

 private:
  std::function<R(A...)> fn_;
  DelegateKey key_;
};

// An ordered list of delegates. Adding appends; removing takes out the last equal entry (or the
// last equal run of entries, for a combined delegate), as listeners expect.
template <class Sig>
class MulticastDelegate;

template <class R, class... A>
class MulticastDelegate<R(A...)> {
 public:
  using D = Delegate<R(A...)>;
  MulticastDelegate() = default;
  MulticastDelegate(D d) {
    if (d) list_.push_back(std::move(d));
  }

  MulticastDelegate& operator+=(D d) {
    if (d) list_.push_back(std::move(d));
    return *this;
  }
  MulticastDelegate& operator+=(const MulticastDelegate& o) {
    list_.insert(list_.end(), o.list_.begin(), o.list_.end());
    return *this;
  }
  MulticastDelegate& operator-=(const D& d) {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
      if (*it == d) {
        list_.erase(std::next(it).base());
        break;
      }
    return *this;
  }
  MulticastDelegate& operator-=(const MulticastDelegate& o) {
    const size_t n = o.list_.size();
    if (n == 0 || n > list_.size()) return *this;
    for (size_t start = list_.size() - n + 1; start-- > 0;) {
      if (std::equal(o.list_.begin(), o.list_.end(), list_.begin() + static_cast<long>(start))) {
        list_.erase(list_.begin() + static_cast<long>(start), list_.begin() + static_cast<long>(start + n));
        break;
      }
    }
    return *this;
  }
  friend MulticastDelegate operator+(MulticastDelegate a, const MulticastDelegate& b) { return a += b; }
  friend MulticastDelegate operator-(MulticastDelegate a, const MulticastDelegate& b) { return a -= b; }

  bool Contains(const D& d) const { return std::find(list_.begin(), list_.end(), d) != list_.end(); }
  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }
  explicit operator bool() const { return !list_.empty(); }
  void clear() { list_.clear(); }
  const std::vector<D>& list() const { return list_; }

  // Calls every entry in order over a copy, so entries may change the list; the last result counts.
  R operator()(A... a) const {
    std::vector<D> copy = list_;
    if constexpr (std::is_void_v<R>) {
      for (auto& d : copy) d(a...);
    } else {
      R r{};
      for (auto& d : copy) r = d(a...);
      return r;
    }
  }

 private:
  std::vector<D> list_;
};

using Action = Delegate<void()>;

}  // namespace engine
