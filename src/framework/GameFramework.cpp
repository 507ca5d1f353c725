/*
 * Drives the start component's life: OnStart fixes screen behaviour and settings, has the derived
 * class build its managers, then sets the frame rate. The frame hooks do nothing until the derived
 * class sets m_isSystemPrepared, and then run its ticks inside a guard. Pause, focus and quit are
 * logged, with two counters kept along the way.
 */
#include "framework/GameFramework.h"

#include <ctime>
#include <exception>

#include "engine/Application.h"
#include "engine/GameObject.h"

using engine::Application;
using engine::Screen;

void GameFramework::Init() {
  CMonoSingleton::Init();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void GameFramework::OnStart() {
  Application::runInBackground = true;
  Screen::sleepTimeout = engine::SleepTimeoutNeverSleep;
  Screen::autorotateToLandscapeLeft = false;
  Screen::autorotateToLandscapeRight = false;
  Screen::autorotateToPortrait = true;
  Screen::autorotateToPortraitUpsideDown = true;
  // Auto-rotation works with the four flags above, which leave only the two portrait directions
  // open.
  Screen::orientation = engine::ScreenOrientation::AutoRotation;
  // Runs before PrepareGameSystem, because that step creates the managers and enters the first
  // state, which can then rely on settled quality tiers and resolution.
  GameSettings::Init();
  // Nothing is caught here: a failing step stops start-up where it failed, loudly.
  PrepareGameSystem();
  lockFPS_Vashk = true;
  setTargetFrameRate();
}

void GameFramework::setTargetFrameRate() {
  Application::targetFrameRate = GameSettings::c_renderFPS;
  LOG::Info("setTargetFrameRate:" + std::to_string(GameSettings::c_renderFPS), true);
}

void GameFramework::OnUpdate() {
  if (!m_isSystemPrepared) return;
  // A failing manager must not take the frame loop down; the rest of this frame's tick is skipped.
  try {
    OnUpdateSystems();
  } catch (const std::exception& e) {
    LOG::Error(e, true);
  } catch (...) {
    LOG::Error("unknown exception in the frame", true);
  }
}

void GameFramework::OnLateUpdate() {
  if (!m_isSystemPrepared) return;
  try {
    // Guarded separately from OnUpdate, so a failure in the update tick does not cost the late
    // tick of the same frame.
    OnLateUpdateSystems();
  } catch (const std::exception& e) {
    LOG::Error(e, true);
  } catch (...) {
    LOG::Error("unknown exception after the frame", true);
  }
}

void GameFramework::OnPause(bool pauseStatus) {
  LOG::Info(std::string("OnApplicationPause:") + (pauseStatus ? "True" : "False") +
                ",FocusCount=" + std::to_string(appFocusCount_) + ",PauseCount=" + std::to_string(appPauseCount_),
            true);
  // A balance, not a total: a pause adds one and a resume takes one off, so a resume with no
  // earlier pause gives -1. The line above logs the value before this change.
  appPauseCount_ += pauseStatus ? 1 : -1;
}

void GameFramework::OnFocus(bool focus) {
  LOG::Info(std::string("OnApplicationFocus:") + (focus ? "True" : "False") + ",FocusCount=" +
                std::to_string(appFocusCount_) + ",PauseCount=" + std::to_string(appPauseCount_),
            true);
  // Gaining focus adds one and losing it takes one off, so the count starts from 0 and depends on
  // which call comes first.
  appFocusCount_ += focus ? 1 : -1;
}

void GameFramework::OnQuit() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  // The text has the form 2001-02-03-04_05_06, 19 characters and a terminator, which fits the
  // 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d-%H_%M_%S", &local);
  LOG::Info(std::string("OnApplicationQuit:") + text, true);
}

void GameFramework::OnAndroidApplicationWillEnterForeground(const std::string& msg) {
  LOG::Error("播放后台切回广告", true);
}
