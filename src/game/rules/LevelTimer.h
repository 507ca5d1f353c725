#pragma once
// The level clock: 180 s to start, 5 s more per cleared triple, counted in whole seconds while the
// level is not paused. It never ends a level; it only decides the stars.
namespace rules {

constexpr int kLevelAllTime = 180;

// Stars for the fraction of time left: 3 from three quarters, 2 from a half, 1 from a quarter.
int ShowStarType(float timeLeft);

class LevelTimer {
 public:
  // A fresh clock (also what "PlayReset" does).
  void CheckCountdown(int total = kLevelAllTime);
  // One second passed; returns true on the tick that runs the time out (TimeFinish).
  bool Countdown();
  // Refused (false) once the time has run out.
  bool AddTime(int seconds);
  // 1 = all time left, 0 = none.
  float TimeLeft() const;
  int Stars() const { return ShowStarType(TimeLeft()); }

  int RecoveryTime = kLevelAllTime;
  int hadGoTime = 0;
  bool hadTimeFinish = false;
};

}  // namespace rules
