/*
 * Counts seconds up to a limit that AddTime can raise and turns the fraction still left into zero
 * to three stars.
 */
#include "game/rules/LevelTimer.h"

namespace rules {

int ShowStarType(float value) {
  if (value >= 0.75f) return 3;
  if (value >= 0.5f) return 2;
  if (value >= 0.25f) return 1;
  return 0;
}

void LevelTimer::CheckCountdown(int total) {
  RecoveryTime = total;
  hadGoTime = 0;
  hadTimeFinish = false;
}

bool LevelTimer::Countdown() {
  if (hadTimeFinish) return false;
  ++hadGoTime;
  if (hadGoTime >= RecoveryTime) {
    hadTimeFinish = true;
    return true;
  }
  return false;
}

bool LevelTimer::AddTime(int seconds) {
  if (hadTimeFinish) return false;
  RecoveryTime += seconds;
  return true;
}

float LevelTimer::TimeLeft() const {
  if (hadTimeFinish || RecoveryTime <= 0) return 0.0f;
  // At 45 of 180 seconds this is 1 - 45/180 = 0.75, still three stars; second 46 gives two.
  return 1.0f - static_cast<float>(hadGoTime) / static_cast<float>(RecoveryTime);
}

}  // namespace rules
