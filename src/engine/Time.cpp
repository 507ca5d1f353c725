#include "engine/Time.h"

#include <algorithm>

namespace engine {

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  double s = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return s;
}

void Time::BeginFrame(double unscaled) {
  if (unscaled < 0) unscaled = 0;
  realtime_ += unscaled;
  double capped = std::min(unscaled, maxDelta_);
  unscaledDelta_ = capped;
  unscaledTime_ += capped;
  delta_ = capped * timeScale_;
  time_ += delta_;
  ++frameCount_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = time_ = unscaledTime_ = realtime_ = 0;
  timeScale_ = 1;
  fixedDelta_ = 0.02;
  fixedTime_ = 0;
  frameCount_ = 0;
}

}  // namespace engine
