#pragma once
// A fresh preference folder and simulated host, the player's reward configuration cleared, and a
// scratch resource folder searched before the shipped resources, for the reward tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/resources/ResourceStore.h"
#include "game/CLoadingState.h"
#include "game/GameFixture.h"
#include "game/PlayerDataManger.h"
#include "game/PlayerPrefsMgr.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/SuperSdk.h"
#include "rewards/UserRewardConfigDTO.h"

namespace rewardtest {

class RewardTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    PlayerPrefsMgr::DestroyInstance();
    ClearPlayerConfig();
    PlayerDataManger::Instance().isDebug = true;
  }
  void TearDown() override {
    engine::ResourceStore::Get().SetRoots({TM_RESOURCES_DIR, TM_GENERATED_DIR});
    ClearPlayerConfig();
    PlayerPrefsMgr::DestroyInstance();
    GameTest::TearDown();
  }
  static void ClearPlayerConfig() {
    PlayerDataManger::Instance().userRewardConfigDTO = nullptr;
    PlayerDataManger::Instance().RewardMap.clear();
  }
  // Puts a file into the scratch resource folder, in front of the shipped one of the same path.
  void OverrideResource(const std::string& relative, const std::string& bytes) {
    if (resources_.empty()) resources_ = dir_ / "resources";
    const auto file = resources_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    engine::ResourceStore::Get().SetExtraRoot(resources_.string());
  }
  static int Today() { return CLoadingState::LocalDayOfYear(SuperSdk::GetNetTimeStamp()); }
  static std::string Stored() { return PlayerPrefsMgr::Instance().GetString(LoadConigDataMrg::kConfigKey); }
  // Installs a configuration as loading would.
  static std::shared_ptr<UserRewardConfigDTO> Install(const std::string& json) {
    auto c = UserRewardConfigDTO::FromJson(json);
    if (!c) return nullptr;
    auto config = std::make_shared<UserRewardConfigDTO>(std::move(*c));
    PlayerDataManger::Instance().userRewardConfigDTO = config;
    PlayerDataManger::Instance().SaveRewardMap(*config);
    return config;
  }

  std::filesystem::path resources_;
};

}  // namespace rewardtest
