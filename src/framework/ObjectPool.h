#pragma once
// The UI framework's own twin of CObjectPool; its double-release line goes straight to the
// engine console.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Debug.h"

namespace UIFramework {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;
  ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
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
  void Release(const std::shared_ptr<T>& element) {
    if (!element) return;
    if (!m_Stack.empty() && m_Stack.back() == element)
      engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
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

}  // namespace UIFramework
