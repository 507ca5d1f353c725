/*
 * Measures real frame lengths, works out when the next frame is due and advances the game's
 * clocks. BeginFrame adds one frame to the static values behind the Time getters and keeps real,
 * capped and scaled time apart.
 */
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

FramePacer::Clock::time_point FramePacer::Next(int fps, Clock::time_point now, Clock::duration slack) {
  if (fps <= 0) fps = 60;
  if (fps != fps_) {
    // A new rate starts its count from the frame that just ended (the first from the pace's start).
    if (fps_ != 0) start_ = now;
    fps_ = fps;
    frames_ = 0;
  }
  ++frames_;
  auto at = [&] {
    return start_ + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(static_cast<double>(frames_) / fps_));
  };
  Clock::time_point next = at();
  if (next < now - slack) {
    start_ = now;
    frames_ = 0;
    next = now;
  }
  return next;
}

void Time::BeginFrame(double unscaled) {
  if (unscaled < 0) unscaled = 0;
  realtime_ += unscaled;
  // The cap keeps a stall from becoming one huge step: a 2 second frame at time scale 0.5 adds 2
  // to real time, about 0.333 to unscaled time and about 0.167 to game time.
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
