/*
 * Keeps two timer lists, one ticked by Update from the frame time, the other by UpdateLogic with
 * the caller's delta. Both share one sequence counter, so a number alone finds its timer in either
 * list. Removing by number or handler just marks timers finished; UpdateTimer erases them when it
 * next reaches them, so a callback can do this without shifting the list under the loop.
 */
#include "framework/CTimerManager.h"

#include <algorithm>
#include <cmath>

#include <exception>

#include "engine/Time.h"

void CTimerManager::Init() {
  CSingleton::Init();
  m_carriedMs = 0;
  for (auto& l : m_timers) l.clear();
  m_timerSequence = 0;
}

int CTimerManager::AddTimer(int time, int loop, const Handler& onTimeUpHandler, bool useFrameSync) {
  ++m_timerSequence;
  auto t = std::make_shared<CTimer>(time, loop, onTimeUpHandler, m_timerSequence);
  Timers(useFrameSync).push_back(std::move(t));
  return m_timerSequence;
}

std::shared_ptr<CTimer> CTimerManager::GetTimer(int sequence) const {
  for (const List& l : m_timers)
    for (const auto& t : l)
      if (t && t->IsSequenceMatched(sequence)) return t;
  return nullptr;
}

void CTimerManager::RemoveTimer(int sequence) {
  if (auto t = GetTimer(sequence)) t->Finish();
}

// 0 stands for no timer: the counter is raised before use, so the first number after Init is 1.
// Clearing the caller's variable makes a second call harmless.
void CTimerManager::RemoveTimerSafely(int& sequence) {
  if (sequence == 0) return;
  RemoveTimer(sequence);
  sequence = 0;
}

void CTimerManager::RemoveTimer(const Handler& onTimeUpHandler, bool useFrameSync) {
  for (auto& t : Timers(useFrameSync))
    if (t && t->IsDelegateMatched(onTimeUpHandler)) t->Finish();
}

void CTimerManager::RemoveAllTimer(bool useFrameSync) {
  Timers(useFrameSync).clear();
}

void CTimerManager::RemoveAllTimer() {
  for (auto& l : m_timers) l.clear();
}

void CTimerManager::PauseTimer(int sequence) {
  if (auto t = GetTimer(sequence)) t->Pause();
}
void CTimerManager::ResumeTimer(int sequence) {
  if (auto t = GetTimer(sequence)) t->Resume();
}
void CTimerManager::ResetTimer(int sequence) {
  if (auto t = GetTimer(sequence)) t->Reset();
}
void CTimerManager::ResetTimerTotalTime(int sequence, int totalTime) {
  if (auto t = GetTimer(sequence)) t->ResetTotalTime(totalTime);
}
int CTimerManager::GetTimerCurrent(int sequence) const {
  auto t = GetTimer(sequence);
  return t ? t->CurrentTime() : -1;
}
// Whole seconds, unlike GetTimerCurrent: 1999 ms left reads as 1. -1 means the number was not
// found.
int CTimerManager::GetLeftTime(int sequence) const {
  auto t = GetTimer(sequence);
  return t ? t->GetLeftTime() / 1000 : -1;
}

void CTimerManager::Update() {
  // Timers count whole milliseconds; the fraction of each frame (2/3 ms at 60 a second) is kept
  // for the next, so timers and countdowns keep pace with the clock.
  m_carriedMs += static_cast<double>(engine::Time::deltaTime()) * 1000.0;
  // Frames of 16.7 ms hand on 16, 17 and 17, carrying 0.7, 0.4 and 0.1. The cap below keeps the
  // cast within int.
  const double whole = std::floor(m_carriedMs);
  m_carriedMs -= whole;
  UpdateTimer(static_cast<int>(std::min(whole, 1e9)), enTimerType::Normal);
}

void CTimerManager::UpdateLogic(int delta) { UpdateTimer(delta, enTimerType::FrameSync); }

void CTimerManager::UpdateTimer(int delta, enTimerType timerType) {
  List& list = Timers(timerType);
  size_t i = 0;
  // The length is read on every step: callbacks add timers (they run in this pass) and may
  // empty the list.
  while (i < list.size()) {
    // Holding a share keeps the timer alive if its own callback empties the list.
    std::shared_ptr<CTimer> t = list[i];
    if (!t || t->IsFinished()) {
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    try {
      t->Update(delta);
      ++i;
    } catch (const std::exception& e) {
      // Slot i may no longer hold this timer, so it is compared before erasing.
      if (i < list.size() && list[i] == t) list.erase(list.begin() + static_cast<long>(i));
      LOG::Error(e, true);
    }
  }
}
