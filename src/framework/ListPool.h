#pragma once
#include <memory>
#include <vector>

#include "framework/ObjectPool.h"

namespace UIFramework {

template <class T>
class ListPool {
 public:
  static std::shared_ptr<std::vector<T>> Get() { return pool().Get(); }
  static void Release(const std::shared_ptr<std::vector<T>>& list) { pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& pool() {
    static ObjectPool<std::vector<T>> s_ListPool(nullptr, [](std::vector<T>& l) { l.clear(); });
    return s_ListPool;
  }
};

}  // namespace UIFramework
