/*
 * Sets up the table reader and user record through makers handed in from outside, and keeps a
 * clock that needs no further system time. SetServerTime stores a base time with the real-time
 * reading of that moment, and GetCurrentUTCTime adds the seconds passed since.
 */
#include "framework/GameDataMgr.h"

#include <chrono>

#include "engine/Time.h"

GameDataMgr::GameDataMgr() = default;
GameDataMgr::~GameDataMgr() = default;

void GameDataMgr::Init() {
  CSingleton::Init();
  // The reader decodes a table only at its first lookup, so making it here reads nothing.
  table_ = makeTable ? makeTable() : nullptr;
  SimulationSvrData();
}

void GameDataMgr::SimulationSvrData() {
  userData_ = makeUserData ? makeUserData() : nullptr;
  SetServerTime(GetLocalUtcTimestamp());
}

int32_t GameDataMgr::GetLocalUtcTimestamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void GameDataMgr::SetServerTime(int32_t serverTime) {
  // Both values must change together, since one is the time at the moment the other names. A base
  // of 1000 set at 5.0 s reads 1007 at 12.5 s, as the cast drops the fraction.
  m_svrTime = serverTime;
  s_upToLoginSec = engine::Time::realtimeSinceStartup();
}

int32_t GameDataMgr::GetCurrentUTCTime() const {
  float elapsed = engine::Time::realtimeSinceStartup() - s_upToLoginSec;
  return m_svrTime + static_cast<int32_t>(elapsed);
}
