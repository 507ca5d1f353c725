#pragma once
// Frames per measuring period. The period's end moves on by one period per update, so after a long
// pause the counter takes a few frames to catch up and shows low rates meanwhile.
class EFPSCounter {
 public:
  static EFPSCounter Create(float period) {
    EFPSCounter c;
    c.FPSMeasurePeriod = period;
    return c;
  }
  void Update();

  int FPSAccumulator = 0;
  float FPSNextPeriod = 0.0f;
  float FPSMeasurePeriod = 1.0f;
  int currentFPS = 60;
  float deltaTime = 0.0f;  // milliseconds between the last two updates
  float lastUpdateTime = 0.0f;
};
