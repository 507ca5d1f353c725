#pragma once
// The engine-facing half of the start component: start-up, the guarded frame ticks, pause and
// focus lines and the quit line. What is specific to this program lives in GameFrameworkImpl.
#include "framework/CMonoSingleton.h"
#include "framework/GameSettings.h"

class GameFramework : public CMonoSingleton<GameFramework> {
 public:
  void Init() override;
  void UnInit() override { CMonoSingleton::UnInit(); }

  void OnStart() override;
  virtual void PrepareGameSystem() = 0;
  // The ticks of the managers; called by the frame hooks once the system is prepared.
  virtual void OnUpdateSystems() {}
  virtual void OnLateUpdateSystems() {}

  void OnUpdate() final;
  void OnLateUpdate() final;
  void OnPause(bool pauseStatus) override;
  void OnFocus(bool focus) override;
  void OnQuit() override;

  void setTargetFrameRate();
  bool LockFPS() const { return lockFPS_Vashk; }
  void set_LockFPS(bool on) {
    lockFPS_Vashk = on;
    setTargetFrameRate();
  }
  int appPauseCount() const { return appPauseCount_; }
  int appFocusCount() const { return appFocusCount_; }
  bool isSystemPrepared() const { return m_isSystemPrepared; }
  static int vantaTargetFrameRate() { return GameSettings::c_renderFPS; }

  void OnAndroidApplicationWillEnterForeground(const std::string& msg);

 protected:
  bool m_isSystemPrepared = false;
  bool lockFPS_Vashk = true;

 private:
  int appPauseCount_ = 0;
  int appFocusCount_ = 0;
};
