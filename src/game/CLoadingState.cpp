/*
 * Prepares the player's data at the start of the game and then opens the first screens. Entering
 * the state sets up the shared helper and debug tools, then the local reward configuration, the
 * first-start props and the daily wheel chance, and last the loading and toast forms. Values kept
 * in the preferences decide whether the props and the chance are still due.
 */
#include "game/CLoadingState.h"


#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/CGameStateMgr.h"
#include "framework/LOG.h"
#include "game/KeyName.h"
#include "framework/NewDayRule.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "rewards/LoadConigData.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/Utile.h"
#include "rewards/phone/PhoneModuieData.h"
#include "uiframework/CUIManager.h"

TM_GAME_STATE(CLoadingState)

using engine::Preferences;

int CLoadingState::LocalDayOfYear(int64_t unixMs) { return NewDayRule::LocalDayOfYear(unixMs); }

void CLoadingState::OnStateEnter() {
  GameStateBase::OnStateEnter();
  engine::Debug::Log("开始");

  PlayerDataManger& player = PlayerDataManger::Instance();
  player.Utile = std::make_shared<::Utile>();

  if (player.isDebug) {
    if (loadLogConsole) loadLogConsole();
    if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_Debug, true, false, false);
  }

  if (SuperDataSdk::UserRewardUseLocal()) LoadUserRewardFromLocal();

  if (Preferences::GetInt(kFirstEnd) == 0) {
    // The flag is stored before the props are given, so a later start does not give them again.
    Preferences::SetInt(kFirstEnd, 1);
    player.set_RecallNumber(1);
    player.set_AutoFillNumber(1);
    player.set_RearrangeNumber(1);
    LOG::Info("首次启动：赠送撤回、自动填充、重新排列各1个", false);
  }

  const int64_t now = SuperSdk::GetNetTimeStamp();
  // Used for the log lines alone; NewDayRule::IsNewDay makes the decision.
  const int today = LocalDayOfYear(now);
  // The day and its chance land together: a kill between them must not lose the day's chance.
  bool newDay = false;
  Preferences::Together([&] {
    newDay = NewDayRule::IsNewDay(kFirstEndLastday, now, "转盘每日机会");
    if (newDay) PhoneModuieData::Instance().set_AllLotteryNumber(1);
  });
  if (newDay)
    LOG::Info("新的一天(第" + std::to_string(today) + "天)：转盘机会重置为1", false);
  else
    LOG::Info("同一天(第" + std::to_string(today) + "天)：转盘机会不变", false);

  if (CUIManager* ui = CUIManager::Instance()) {
    ui->OpenForm(UIFormName::Canvas_Loading, false, true, false);
    if (ui->OpenForm(UIFormName::Canvas_ToastUI, false, true, false))
      LOG::Info(std::string("提示层已打开:") + UIFormName::Canvas_ToastUI, false);
    else
      LOG::Error(std::string("提示层未能打开:") + UIFormName::Canvas_ToastUI, false);
  }

  // A stored 0 means the sound is on and gives volume 1; any other value gives 0.
  PhoneModuieData::Instance().phoneMusicVolume = Preferences::GetInt(KeyName::SoundOnOff) == 0 ? 1.0f : 0.0f;
}

void CLoadingState::LoadUserRewardFromLocal() {
  auto manager = std::make_shared<LoadConigDataMrg>();
  // Loading runs before the manager is published, so readers of the shared pointer meet one whose
  // load has already been done.
  manager->LoadUserRewardFromLocal();
  LoadConigData::Intance().loadConigDataMrg = manager;
}
