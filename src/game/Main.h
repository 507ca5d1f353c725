#pragma once
// The game's own component of the start scene, alive for the whole run: it reports the player's
// play time once a minute for the first two hours of the app's life on the device, and it holds
// the one-second click lock that the phone-prize buttons share.
#include "engine/Component.h"
#include "engine/Object.h"

class Main : public engine::MonoBehaviour {
 public:
  // The component of the start scene; empty before it is created and after it is gone.
  static inline engine::Handle<Main> Instance;

  // True while the lock holds: a click was accepted less than a second ago.
  bool isCanOnClicke = false;

  // Saved count of play minutes reported so far, 0 to kMaxReportedMinutes.
  static constexpr const char* GameTimeMask = "GameTimeMask";
  static constexpr int kMaxReportedMinutes = 120;
  static constexpr float kMinute = 60.0f;
  static constexpr float kClickLock = 1.0f;

  Main();
  void OnCreate() override;
  void OnDestroy() override;

  void GameTimeStatistics();
  void TimeInvoke();
  // A button asks first and acts only on true; one accepted click refuses every asker for 1 s.
  bool ButtonOnclickTime();
  void isCanOnClickeChangeInvoke();
};
