#pragma once
// Process-wide choices copied from the start scene, the debug switch, a data-table reader and a
// server clock that counts on from the device's UTC time at start-up with the real-time clock.
#include <cstdint>
#include <memory>

#include "framework/CSingleton.h"

class XlsxData;
struct SimulationUserData;

class GameDataMgr : public CSingleton<GameDataMgr> {
 public:
  GameDataMgr();
  ~GameDataMgr() override;
  void Init() override;

  void SimulationSvrData();
  static int32_t GetLocalUtcTimestamp();
  void SetServerTime(int32_t serverTime);
  int32_t GetCurrentUTCTime() const;

  // The table reader and the simulated server record come from libraries above this one, which
  // hand in their makers when linked; without them the slots stay empty.
  static inline std::shared_ptr<XlsxData> (*makeTable)() = nullptr;
  static inline std::shared_ptr<SimulationUserData> (*makeUserData)() = nullptr;

  XlsxData* table() const { return table_.get(); }
  SimulationUserData* userData() const { return userData_.get(); }

  bool BaseResLoadFinish = false;
  bool DoLoginGames = false;
  bool BookReadingFormIsOn = false;
  bool InAutoTest = false;
  int ServiceType = 1;
  int ResourceType = 1;
  bool isdebug = false;

 private:
  std::shared_ptr<XlsxData> table_;
  std::shared_ptr<SimulationUserData> userData_;
  int32_t m_svrTime = 0;
  float s_upToLoginSec = 0;
};
