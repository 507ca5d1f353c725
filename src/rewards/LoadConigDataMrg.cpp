#include "rewards/LoadConigDataMrg.h"

#include "framework/LOG.h"

void LoadConigDataMrg::LoadUserRewardFromLocal() {
  // Until the reward configuration is read, every reward pick finds no row and pays gold.
  Log::Info("奖励配置尚未加载");
}
