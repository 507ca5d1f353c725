#pragma once
// The one global player and play-state object. The saved counters are read from the preference
// store on every get and written through on every set, each set announced on EventDispatcher
// under its event name, so the screens showing a count stay right whoever changed it.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/rules/LevelConfig.h"

class ItemCtrl;
class Utile;
struct UserRewardConfigDTO;
struct RewardConfigDTO;

class PlayerDataManger {
 public:
  // Made on first read and kept for the life of the app; never missing.
  static PlayerDataManger& Instance();

  // Advertisements go through the host; screens grant at once when this is off.
  static inline bool useSuperSdk = true;
  // Every host-bridge call answers a fixed value instead of reaching the host.
  static inline bool VantaBuild = false;

  // Both flags stay up until the host's answers arrive at loading, so the start-up lines are shown.
  bool isDebug = true;
  bool IsBuyUser = true;
  std::vector<engine::Handle<engine::GameObject>> SpwanAllItem;
  std::vector<float> RootP;
  std::vector<rules::LevelPos> LevelPosList;
  int LevelAllTime = 180;
  bool isStopTime = false;
  std::vector<engine::Handle<engine::GameObject>> AutoFillItemList;
  std::vector<int> AllItemsID;
  std::vector<engine::Handle<ItemCtrl>> AllItemsGo;
  int LevelStar = 0;
  std::vector<int> TaskTypeId;
  std::map<int, std::vector<engine::Handle<engine::GameObject>>> TaskTypeItems;
  int ItemGroup = 0;
  std::string MoneySymbol = "$";
  float exchangeRate = 0;
  std::shared_ptr<::Utile> Utile;
  std::shared_ptr<UserRewardConfigDTO> userRewardConfigDTO;
  std::string userRewardConfigDTOBeifeng;
  std::map<std::string, std::vector<std::shared_ptr<RewardConfigDTO>>> RewardMap;
  std::shared_ptr<RewardConfigDTO> NowUseRewardConfigDTO;
  bool ItemNotCanOnclicke = false;
  bool HadFile = false;
  int TaskDifficulty = 75;
  int LevelGetGolde = 0;
  engine::Handle<engine::GameObject> ButterFlyTargPos;
  int ButterSpwanNum = 0;
  engine::Color ButterLeveCloro{0, 0, 0, 0};
  engine::Color ButterLeveWCloro{0, 0, 0, 0};
  std::array<int, 23> sceneItemLockGold{0,    100,  200,  200,  500,  500,  500,  1000, 1000, 1000, 1000, 2000,
                                        2000, 2000, 2000, 2000, 5000, 5000, 5000, 5000, 5000, 5000, 5000};
  std::array<int, 10> lockNeedLevelList{1, 9, 18, 27, 36, 45, 54, 63, 72, 8000};

  // A level below 1 is never played; a stored 0 is repaired to 1 on read.
  int GameLevel() const;
  void set_GameLevel(int value);
  int RecallNumber() const;
  void set_RecallNumber(int value);
  int AutoFillNumber() const;
  void set_AutoFillNumber(int value);
  int RearrangeNumber() const;
  void set_RearrangeNumber(int value);
  int GoldNumber() const;
  void set_GoldNumber(int value);
  float MoneyNumber() const;
  void set_MoneyNumber(float value);
  int SceneItemSelectedNum() const;
  void set_SceneItemSelectedNum(int value);
  int ThemeItemSelectedNum() const;
  void set_ThemeItemSelectedNum(int value);

  // Rebuilds RewardMap: per scene, in list order, the live rows (day limit above 0) of each of its
  // reward levels in the scene's order; the first scene of a key wins.
  void SaveRewardMap(const UserRewardConfigDTO& userRewardConfigDTO);
  // The money row of the reward box: by ascending reward level, the first row still live on both
  // limits whose bonus keeps the money balance below the money cap.
  std::shared_ptr<RewardConfigDTO> GetLeveMonyRewardConfig(const std::string& KeyName);
  // The sign-in row of a sign-in day: the first live row of that stage, when both fragment caps hold.
  std::shared_ptr<RewardConfigDTO> GetPhoneSignRewardConfig(const std::string& KeyName, int stage);
  // The wheel and task row. A stage above 0 takes the first live row of that stage (both caps);
  // otherwise by ascending level the first live row (with gift fragments when GetgitNumber),
  // tested against the phone cap, or the gift cap when GetgitNumber.
  std::shared_ptr<RewardConfigDTO> GetPhoneRewardConfig(const std::string& KeyName, int stage, bool GetgitNumber);
};
