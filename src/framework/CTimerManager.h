#pragma once
// Whole-millisecond delays and repeats, ticked once per frame by the start component.
#include <array>
#include <memory>
#include <vector>

#include "framework/CSingleton.h"
#include "framework/CTimer.h"

class CTimerManager : public CSingleton<CTimerManager> {
 public:
  enum class enTimerType { Normal = 0, FrameSync = 1 };
  using Handler = CTimer::OnTimeUpHandler;
  using SingleHandler = engine::Delegate<void(int)>;

  void Init() override;

  int AddTimer(int time, int loop, const Handler& onTimeUpHandler, bool useFrameSync = false);
  int AddTimer(int time, int loop, const SingleHandler& onTimeUpHandler, bool useFrameSync = false) {
    return AddTimer(time, loop, Handler(onTimeUpHandler), useFrameSync);
  }
  void RemoveTimer(int sequence);
  void RemoveTimerSafely(int& sequence);
  void RemoveTimer(const Handler& onTimeUpHandler, bool useFrameSync = false);
  void RemoveTimer(const SingleHandler& onTimeUpHandler, bool useFrameSync = false) {
    RemoveTimer(Handler(onTimeUpHandler), useFrameSync);
  }
  void RemoveAllTimer(bool useFrameSync);
  void RemoveAllTimer();

  // A finished timer that was not swept yet is still found.
  std::shared_ptr<CTimer> GetTimer(int sequence) const;
  void PauseTimer(int sequence);
  void ResumeTimer(int sequence);
  void ResetTimer(int sequence);
  void ResetTimerTotalTime(int sequence, int totalTime);
  int GetTimerCurrent(int sequence) const;
  int GetLeftTime(int sequence) const;

  void Update();
  void UpdateLogic(int delta);
  void UpdateTimer(int delta, enTimerType timerType);

  size_t TimerCount(enTimerType type) const { return m_timers[static_cast<size_t>(type)].size(); }

 private:
  using List = std::vector<std::shared_ptr<CTimer>>;
  std::array<List, 2> m_timers;
  List& Timers(enTimerType type) { return m_timers[static_cast<size_t>(type)]; }
  List& Timers(bool useFrameSync) { return Timers(useFrameSync ? enTimerType::FrameSync : enTimerType::Normal); }
  int m_timerSequence = 0;
  // The part of a millisecond the frames have run beyond the whole milliseconds handed on.
  double m_carriedMs = 0;
};
