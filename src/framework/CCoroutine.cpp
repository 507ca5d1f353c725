/*
 * Runs step sequences as a stack in which the top one advances by one step per tick, unless a wait
 * is still being counted down.
 */
#include "framework/CCoroutine.h"

#include <stdexcept>

#include "framework/CWaitForMillSeconds.h"

CCoroutine::CCoroutine(CStepSequence routine) { mExcetionStack.push_back(std::move(routine)); }

std::any CCoroutine::Current() const { return mExcetionStack.empty() ? std::any() : mExcetionStack.back().Current(); }

bool CCoroutine::MoveNext(int32_t nDeltaTimeMS) {
  if (nMillSeconds > 0) {
    nMillSeconds -= nDeltaTimeMS;
    return true;
  }
  if (mExcetionStack.empty()) return false;
  // A copy: the step may run long and the stack is changed below.
  CStepSequence top = mExcetionStack.back();
  if (!top.MoveNext()) {
    // The bottom sequence is not popped at its end, so Current still has something to read.
    if (mExcetionStack.size() < 2) return false;
    mExcetionStack.pop_back();
    return true;
  }
  const std::any& value = top.Current();
  if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return true;
  if (const auto* nested = std::any_cast<CStepSequence>(&value)) {
    mExcetionStack.push_back(*nested);
    return true;
  }
  // The yielding tick counts too: a wait of 100 with a tick of 16 leaves 84.
  if (const auto* wait = std::any_cast<CWaitForMillSeconds>(&value)) nMillSeconds = wait->m_interval - nDeltaTimeMS;
  return true;
}

void CCoroutine::Reset() { throw std::logic_error("This Operation Is Not Supported."); }
