#pragma once
// Loads and keeps the reward configuration that decides money and fragment rewards.
class LoadConigDataMrg {
 public:
  // Reads the configuration from the encrypted store or the shipped resource into the player data.
  void LoadUserRewardFromLocal();
};
