/*
 * Keeps started routines in a list and advances them in order, dropping those that end or are
 * stopped.
 */
#include "framework/CCoroutineManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

std::shared_ptr<CCoroutine> CCoroutineManager::StartCoroutine(CStepSequence routine) {
  auto c = std::make_shared<CCoroutine>(std::move(routine));
  m_routineList.push_back(c);
  return c;
}

void CCoroutineManager::StopCoroutine(const std::shared_ptr<CCoroutine>& c) {
  if (!c) return;
  auto it = std::find(m_routineList.begin(), m_routineList.end(), c);
  if (it == m_routineList.end()) return;
  // Erasing here could invalidate the iterator the running walk holds, so the entry is just
  // emptied.
  if (updating_)
    it->reset();
  else
    m_routineList.erase(it);
}

size_t CCoroutineManager::Count() const {
  return static_cast<size_t>(std::count_if(m_routineList.begin(), m_routineList.end(), [](auto& c) { return c != nullptr; }));
}

void CCoroutineManager::Update() {
  // Halves round to even, as the default rounding mode does.
  UpdateLogic(static_cast<int32_t>(std::lrint(static_cast<double>(engine::Time::deltaTime()) * 1000.0)));
}

void CCoroutineManager::UpdateLogic(int32_t nDeltaTimeMS) {
  struct Walk {
    bool& flag;
    explicit Walk(bool& f) : flag(f) { flag = true; }
    // The destructor clears the flag even when a step throws; otherwise later stops would keep
    // leaving empty entries.
    ~Walk() { flag = false; }
  } walk(updating_);
  for (auto it = m_routineList.begin(); it != m_routineList.end();) {
    // This reference keeps the routine alive if its own step stops it, which is why *it is tested
    // again afterwards.
    std::shared_ptr<CCoroutine> c = *it;
    const bool goesOn = c && c->MoveNext(nDeltaTimeMS);
    if (goesOn && *it)
      ++it;
    else
      it = m_routineList.erase(it);
  }
}
