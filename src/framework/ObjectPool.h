#pragma once
// The UI framework's own twin of CObjectPool; its double-release line goes straight to the
// engine console.
#include "engine/Debug.h"
#include "framework/StackPool.h"

namespace UIFramework {

struct ReportToConsole {
  static void Error(const std::string& message) { engine::Debug::LogError(message); }
};

template <class T>
class ObjectPool : public StackPool<T, ReportToConsole> {
 public:
  using StackPool<T, ReportToConsole>::StackPool;
};

}  // namespace UIFramework
