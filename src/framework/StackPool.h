#pragma once
// The stack pool and its static list pool, written once for CObjectPool/CListPool and their
// UIFramework twins; the twins differ only in where a double release is reported.
#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class T, class Report>
class StackPool {
 public:
  using Action = std::function<void(T&)>;
  StackPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (!m_Stack.empty()) {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    } else {
      element = std::make_shared<T>();
      ++countAll_;
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  // Only a release of the element on top of the stack is caught, and only reported.
  void Release(const std::shared_ptr<T>& element) {
    if (!element) return;
    if (!m_Stack.empty() && m_Stack.back() == element)
      Report::Error("Internal error. Trying to destroy object that is already released to pool.");
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  int countAll() const { return countAll_; }
  void set_countAll(int v) { countAll_ = v; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll_ - countInactive(); }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  int countAll_ = 0;
};

// One static pool of lists per element type; a released list comes back empty.
template <class T, class Pool>
class StaticListPool {
 public:
  static std::shared_ptr<std::vector<T>> Get() { return pool().Get(); }
  static void Release(const std::shared_ptr<std::vector<T>>& list) { pool().Release(list); }

 private:
  static Pool& pool() {
    static Pool s_ListPool(nullptr, [](std::vector<T>& l) { l.clear(); });
    return s_ListPool;
  }
};
