// What the rewards and the phone-prize page reach of the game (the player data, the encrypted
// store, the play screen's notice mark, the start component's click lock and the percentage draw),
// handed in here once when this library is part of the program.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/PlayCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/PlayerPrefsMgr.h"
#include "game/ProbabilityValue.h"
#include "game/UIFormName.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/PlayerLink.h"
#include "rewards/UserRewardConfigDTO.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/UIBase.h"
#include "uiframework/CUIManager.h"

namespace {

// Forwards each call to the player data, so the rewards code works through the PlayerLink
// interface alone. No value is kept here, which means a getter shows the player data as it is at
// that moment.
class GamePlayerLink final : public PlayerLink {
 public:
  bool VantaBuild() const override { return PlayerDataManger::VantaBuild; }
  bool useSuperSdk() const override { return PlayerDataManger::useSuperSdk; }
  void SetIsBuyUser(bool value) override { Player().IsBuyUser = value; }
  void SetIsDebug(bool value) override { Player().isDebug = value; }
  void SetStopTime(bool value) override { Player().isStopTime = value; }
  int GameLevel() const override { return Player().GameLevel(); }

  std::shared_ptr<RewardConfigDTO> NowUseRewardConfigDTO() const override { return Player().NowUseRewardConfigDTO; }
  void SetNowUseRewardConfigDTO(std::shared_ptr<RewardConfigDTO> row) override {
    Player().NowUseRewardConfigDTO = std::move(row);
  }
  std::shared_ptr<UserRewardConfigDTO> userRewardConfigDTO() const override { return Player().userRewardConfigDTO; }
  void SetUserRewardConfig(std::shared_ptr<UserRewardConfigDTO> config) override {
    PlayerDataManger& player = Player();
    player.userRewardConfigDTO = std::move(config);
    // The save reads the stored field because the parameter has been moved from and is now empty.
    // A null config clears the field and skips the save.
    if (player.userRewardConfigDTO) player.SaveRewardMap(*player.userRewardConfigDTO);
  }
  std::shared_ptr<RewardConfigDTO> GetPhoneSignRewardConfig(const std::string& key, int stage) override {
    return Player().GetPhoneSignRewardConfig(key, stage);
  }
  std::shared_ptr<RewardConfigDTO> GetPhoneRewardConfig(const std::string& key, int stage, bool gift) override {
    return Player().GetPhoneRewardConfig(key, stage, gift);
  }

 private:
  // Being static and returning a non-const reference, it serves the const getters and the setters
  // alike.
  static PlayerDataManger& Player() { return PlayerDataManger::Instance(); }
};

// The store is asked for anew each time: a store opened in another folder is another store.
class GameSecretStore final : public LoadConigDataMrg::SecretStore {
 public:
  std::optional<std::string> TryGetString(const std::string& key) override {
    return PlayerPrefsMgr::Instance().TryGetString(key);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    return PlayerPrefsMgr::Instance().GetString(key, defaultValue);
  }
  bool HasKey(const std::string& key) override { return PlayerPrefsMgr::Instance().HasKey(key); }
  void SetString(const std::string& key, const std::string& value) override {
    PlayerPrefsMgr::Instance().SetString(key, value);
  }
};

// Initializing this constant does the wiring during static initialization; its value carries no
// information. The hooks are just stored at this point and their bodies run when called, so the
// wiring itself does not ask for the game's singletons.
const bool wired = [] {
  PlayerLink::Set(std::make_unique<GamePlayerLink>());
  LoadConigDataMrg::secretStore = []() -> LoadConigDataMrg::SecretStore* {
    // Built on the first request and kept until the program ends, so the raw pointer handed out
    // stays valid and the receiver does not own it.
    static GameSecretStore store;
    return &store;
  };
  PhoneModuieCtrl::refreshPlayNotice = [] {
    // The notice mark is refreshed only if both the form manager and the play screen exist;
    // otherwise the request is dropped.
    if (CUIManager* ui = CUIManager::Instance())
      if (PlayCtrl* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->ShowGantanhao();
  };
  // Without a start component there is no lock to ask, so the click is allowed.
  UIBase::buttonOnclickTime = [] { return !Main::Instance || Main::Instance->ButtonOnclickTime(); };
  // The bag belongs to the caller and comes in by reference: the first draw creates it and later
  // draws reuse it. The percentages are read only at creation, so a changed list takes effect only
  // after the caller resets the pointer.
  PhoneModuieData::percentDraw = [](std::shared_ptr<ProbabilityValue>& bag, const std::vector<int>& percentages) {
    if (!bag) bag = std::make_shared<ProbabilityValue>(percentages);
    return bag->GetRandom();
  };
  return true;
}();

}  // namespace
