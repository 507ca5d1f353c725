#pragma once
// One reward scene: which reward levels its rows come from, in the order that orders its rows.
#include <optional>
#include <string>
#include <vector>

struct RewardSceneDTO {
  std::optional<std::string> forScene;
  std::vector<int> rewardLevelList;
};
