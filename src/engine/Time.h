#pragma once
// Frame time as the game reads it. The engine advances it once per frame from an injectable clock.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// Supplies the unscaled length of the next frame in seconds.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double NextFrameSeconds() = 0;
};

// Every frame lasts exactly `step` seconds: headless runs and tests are deterministic.
class FixedStepClock : public IClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextFrameSeconds() override { return step_; }

 private:
  double step_;
};

// Wall-clock frames for the desktop program.
class RealClock : public IClock {
 public:
  RealClock();
  double NextFrameSeconds() override;

 private:
  std::chrono::steady_clock::time_point last_;
};

// Paces a real-time frame loop at a steady rate: each frame's start is counted from the pace's
// start, so the part of a millisecond in 1/60 s is never lost (a whole-millisecond budget of 16 ms
// runs 62.5 frames a second and every timer fast by the same share).
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(Clock::time_point start = Clock::now()) : start_(start) {}
  // When the next frame should begin, after a frame that ended at `now`. A loop that has fallen
  // more than `slack` behind (a stall, a dragged window) starts a new pace instead of rushing.
  Clock::time_point Next(int fps, Clock::time_point now, Clock::duration slack = std::chrono::milliseconds(50));

 private:
  Clock::time_point start_;
  int fps_ = 0;
  int64_t frames_ = 0;
};

class Time {
 public:
  static float deltaTime() { return static_cast<float>(delta_); }
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeSinceStartupAsDouble() { return realtime_; }
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return static_cast<float>(fixedDelta_); }
  static void setFixedDeltaTime(float s) { fixedDelta_ = s > 0 ? s : 0.02; }
  static int64_t frameCount() { return frameCount_; }

  // Engine use: start a new frame of `unscaled` seconds.
  static void BeginFrame(double unscaled);
  static void AdvanceFixed() { fixedTime_ += fixedDelta_; }
  static void Reset();

 private:
  static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  static inline double timeScale_ = 1, fixedDelta_ = 0.02, fixedTime_ = 0, maxDelta_ = 1.0 / 3.0;
  static inline int64_t frameCount_ = 0;
};

}  // namespace engine
