#pragma once
// What the rewards and the phone-prize event read and write of the player data, which belongs to
// the match game above them: the two static switches of the host bridge, the host's money-reward
// and debug flags, the level clock's stop, the level, and the reward configuration with the row
// chosen last and the row pickers of the wheel and the sign-in. The game hands its player data in
// from its wiring when it is part of the program. Without it a stand-in answers: the host is used,
// the level is 1, a configuration and a row are kept in memory for the run, and no row is picked.
#include <memory>
#include <string>

struct RewardConfigDTO;
struct UserRewardConfigDTO;

class PlayerLink {
 public:
  virtual ~PlayerLink() = default;

  // The game's player data once it is wired, else the stand-in.
  static PlayerLink& Get();
  // Hands in a link and gives back the one it replaces; an empty one puts the stand-in back.
  static std::unique_ptr<PlayerLink> Set(std::unique_ptr<PlayerLink> link);

  // Every host-bridge call answers a fixed value instead of reaching the host.
  virtual bool VantaBuild() const { return false; }
  // Advertisements go through the host; screens grant at once when this is off.
  virtual bool useSuperSdk() const { return true; }
  virtual void SetIsBuyUser(bool) {}
  virtual void SetIsDebug(bool) {}
  virtual void SetStopTime(bool) {}
  virtual int GameLevel() const { return 1; }

  virtual std::shared_ptr<RewardConfigDTO> NowUseRewardConfigDTO() const { return nowUse_; }
  virtual void SetNowUseRewardConfigDTO(std::shared_ptr<RewardConfigDTO> row) { nowUse_ = std::move(row); }
  virtual std::shared_ptr<UserRewardConfigDTO> userRewardConfigDTO() const { return config_; }
  // Puts the configuration in use and rebuilds the row map the pickers read from it.
  virtual void SetUserRewardConfig(std::shared_ptr<UserRewardConfigDTO> config) { config_ = std::move(config); }
  virtual std::shared_ptr<RewardConfigDTO> GetPhoneSignRewardConfig(const std::string&, int) { return nullptr; }
  virtual std::shared_ptr<RewardConfigDTO> GetPhoneRewardConfig(const std::string&, int, bool) { return nullptr; }

 private:
  std::shared_ptr<RewardConfigDTO> nowUse_;
  std::shared_ptr<UserRewardConfigDTO> config_;
};
