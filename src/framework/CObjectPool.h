#pragma once
// A stack of released elements with optional get and release callbacks.
#include "framework/LOG.h"
#include "framework/StackPool.h"

struct ReportThroughLOG {
  static void Error(const std::string& message) { LOG::Error(message, true); }
};

template <class T>
class CObjectPool : public StackPool<T, ReportThroughLOG> {
 public:
  using StackPool<T, ReportThroughLOG>::StackPool;
};
