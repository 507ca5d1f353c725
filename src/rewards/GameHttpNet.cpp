#include "rewards/GameHttpNet.h"

GameHttpNet& GameHttpNet::Instance() {
  static GameHttpNet instance;
  return instance;
}

void GameHttpNet::UserRewardRecord(const EventHandler&) {}
