#pragma once
// A routine of the hand-ticked scheduler, counted in integer milliseconds. A nested step sequence
// runs to its end before its parent's next step; a CWaitForMillSeconds pauses the routine.
#include <any>
#include <cstdint>
#include <vector>

#include "framework/CStepSequence.h"

class CCoroutine {
 public:
  explicit CCoroutine(CStepSequence routine);

  std::any Current() const;
  // True while the routine goes on.
  bool MoveNext(int32_t nDeltaTimeMS);
  [[noreturn]] void Reset();

 private:
  std::vector<CStepSequence> mExcetionStack;  // bottom: the routine itself; top: the one that runs
  int32_t nMillSeconds = 0;
};
