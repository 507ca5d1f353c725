#pragma once
// The reward-report sender. The report goes only to the address the settings file names
// ("rewardReportUrl", empty in the shipped game, so nothing is sent); the callback then gets the
// reply text on the main thread, or "error" when there is no address or no usable reply.
#include <string>

#include "rewards/EventHandler.h"

class GameHttpNet {
 public:
  static constexpr const char* kUrlSetting = "rewardReportUrl";
  static constexpr long kWaitMs = 8000;
  // A reply is a small envelope; anything longer is no reply of ours.
  static constexpr size_t kMaxReplyBytes = 64 * 1024;

  static GameHttpNet& Instance();
  // Posts the report of PlayerDataManger's NowUseRewardConfigDTO as JSON and calls back once.
  void UserRewardRecord(const EventHandler& vCallBackHandler);

 private:
  int nextRequestId_ = 0;
};
