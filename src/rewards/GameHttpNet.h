#pragma once
// The reward-report sender. There is no game server, so a report is never sent and its callback
// never runs.
#include "rewards/EventHandler.h"

class GameHttpNet {
 public:
  static GameHttpNet& Instance();
  void UserRewardRecord(const EventHandler& vCallBackHandler);
};
