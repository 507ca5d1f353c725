#pragma once
// A marker carrying seconds; the scheduler treats it like a wait for the next tick.
#include "framework/CCoroutineYieldBase.h"

class CHoldForSecond : public CCoroutineYieldBase {
 public:
  explicit CHoldForSecond(float interval) : m_interval(interval) {}
  float m_interval;
};
