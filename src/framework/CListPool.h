#pragma once
// Scratch lists for layout passes: a released list comes back empty.
#include <memory>
#include <vector>

#include "framework/CObjectPool.h"

template <class T>
class CListPool {
 public:
  static std::shared_ptr<std::vector<T>> Get() { return pool().Get(); }
  static void Release(const std::shared_ptr<std::vector<T>>& list) { pool().Release(list); }

 private:
  static CObjectPool<std::vector<T>>& pool() {
    static CObjectPool<std::vector<T>> s_ListPool(nullptr, [](std::vector<T>& l) { l.clear(); });
    return s_ListPool;
  }
};
