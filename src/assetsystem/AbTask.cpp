/*
 * Gives holders a printable name and resets task state when a task is deactivated.
 */
#include "assetsystem/AbTask.h"

#include <sstream>

std::string AbReferencer::ToString() const {
  if (const std::string* t = text()) return *t;
  std::ostringstream s;
  s << identity();
  return s.str();
}

void AbTask::Clear() {
  mIsDone = false;
  abConfigItem.reset();
  woker.reset();
  strError.reset();
}
