#pragma once
// Runs hand-ticked routines in start order; its owner ticks it.
#include <cstdint>
#include <list>
#include <memory>

#include "framework/CCoroutine.h"
#include "framework/CSingleton.h"

class CCoroutineManager : public CSingleton<CCoroutineManager> {
 public:
  // The routine's first step runs at the next tick.
  std::shared_ptr<CCoroutine> StartCoroutine(CStepSequence routine);
  void StopCoroutine(const std::shared_ptr<CCoroutine>& c);
  // One tick of the frame's time in whole milliseconds.
  void Update();
  // Failures inside a step reach the caller.
  void UpdateLogic(int32_t nDeltaTimeMS);
  size_t Count() const;

 private:
  // An entry stopped during a tick is emptied and swept by the walk, so the walk never loses its place.
  std::list<std::shared_ptr<CCoroutine>> m_routineList;
  bool updating_ = false;
};
