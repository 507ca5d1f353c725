/*
 * Adds up ticks and calls a handler when they reach a period. Update fires, zeroes the count and
 * uses up one loop. When no loops are left, the next running tick marks the timer finished, and
 * CTimerManager then drops it.
 */
#include "framework/CTimer.h"

#include <exception>

#include "framework/LOG.h"

// 0 asks for endless repeats and is stored as -1, because 0 in m_loop means no firings are left.
CTimer::CTimer(int time, int loop, OnTimeUpHandler timeUpHandler, int sequence)
    : m_timeUpHandler(std::move(timeUpHandler)), m_loop(loop == 0 ? -1 : loop), m_totalTime(time), m_sequence(sequence) {}

void CTimer::Update(int deltaTime) {
  if (m_isFinished || !m_isRunning) return;
  if (m_loop == 0) {
    m_isFinished = true;
    return;
  }
  m_currentTime += deltaTime;
  if (m_currentTime < m_totalTime) return;
  if (m_timeUpHandler) {
    try {
      m_timeUpHandler(m_sequence);
    } catch (const std::exception& e) {
      LOG::Error(e, true);
    } catch (...) {
      LOG::Error("unknown exception in a timer callback", true);
    }
  }
  // Time beyond the period is dropped: with period 100 and ticks of 33, it fires at 132 and
  // restarts from 0.
  m_currentTime = 0;
  // Endless timers keep their negative count; counting it down would wrap after enough firings.
  if (m_loop > 0) --m_loop;
}

void CTimer::ResetTotalTime(int totalTime) {
  if (m_totalTime == totalTime) return;
  m_totalTime = totalTime;
  m_currentTime = 0;
}

bool CTimer::IsDelegateMatched(const OnTimeUpHandler& timeUpHandler) const {
  return m_timeUpHandler.list() == timeUpHandler.list();
}
