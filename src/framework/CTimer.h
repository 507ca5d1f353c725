#pragma once
#include <cstdint>

#include "engine/Delegate.h"

class CTimer {
 public:
  // May combine several functions; they run in the order they were combined.
  using OnTimeUpHandler = engine::MulticastDelegate<void(int)>;

  CTimer(int time, int loop, OnTimeUpHandler timeUpHandler, int sequence);

  // One tick: fires at most once, when the accumulated time reaches the period.
  void Update(int deltaTime);

  int CurrentTime() const { return m_currentTime; }
  int GetLeftTime() const { return m_totalTime - m_currentTime; }
  void Finish() { m_isFinished = true; }
  bool IsFinished() const { return m_isFinished; }
  void Pause() { m_isRunning = false; }
  void Resume() { m_isRunning = true; }
  void Reset() { m_currentTime = 0; }
  void ResetTotalTime(int totalTime);
  bool IsSequenceMatched(int sequence) const { return m_sequence == sequence; }
  bool IsDelegateMatched(const OnTimeUpHandler& timeUpHandler) const;
  int sequence() const { return m_sequence; }
  int loop() const { return m_loop; }

 private:
  OnTimeUpHandler m_timeUpHandler;
  int m_loop;
  int m_totalTime;
  int m_currentTime = 0;
  bool m_isFinished = false;
  bool m_isRunning = true;
  int m_sequence;
};
