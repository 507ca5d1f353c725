#pragma once
// Pauses a hand-ticked routine for a number of milliseconds of the ticks handed to it.
#include <cstdint>

#include "framework/CCoroutineYieldBase.h"

class CWaitForMillSeconds : public CCoroutineYieldBase {
 public:
  explicit CWaitForMillSeconds(int32_t interval) : m_interval(interval) {}
  int32_t m_interval;
};
