/*
 * Counts updates and turns the count into a frame rate whenever a measuring period has ended.
 */
#include "legacy/EFPSCounter.h"

#include "engine/Time.h"

void EFPSCounter::Update() {
  ++FPSAccumulator;
  const float now = engine::Time::realtimeSinceStartup();
  deltaTime = (now - lastUpdateTime) * 1000.0f;
  lastUpdateTime = now;
  if (now > FPSNextPeriod) {
    // With a period of 0.5, 45 updates give 90; a period of zero would divide by zero, so it gives
    // 0.
    currentFPS = FPSMeasurePeriod > 0.0f ? static_cast<int>(static_cast<float>(FPSAccumulator) / FPSMeasurePeriod) : 0;
    FPSAccumulator = 0;
    FPSNextPeriod += FPSMeasurePeriod;
  }
}
