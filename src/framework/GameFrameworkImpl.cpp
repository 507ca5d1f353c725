#include "framework/GameFrameworkImpl.h"

#include "assetsystem/AbAtlasMgr.h"
#include "assetsystem/CTextManager.h"
#include "assetsystem/VantaSceneMgr.h"
#include "engine/Debug.h"
#include "framework/CGameObjectPool.h"
#include "framework/CGameStateMgr.h"
#include "framework/CTimerManager.h"
#include "framework/EventRouter.h"
#include "framework/GameDataMgr.h"
#include "game/CLoadingState.h"
#include "legacy/PurchaseRecordManager.h"
#include "uiframework/CUIManager.h"

namespace {
// The managers exist from start-up to tear-down; reaching one outside that span throws, which the
// frame guard absorbs, instead of touching a missing object.
template <class T>
T& Live() {
  T* p = T::Instance();
  if (!p) throw engine::NullReferenceError(FullTypeName<T>() + " is not created");
  return *p;
}
}  // namespace

void GameFrameworkImpl::Init() {
  s_impl = engine::Handle<GameFrameworkImpl>(this);
  GameFramework::Init();
}

void GameFrameworkImpl::PrepareGameSystem() {
  Initialize();
  SetSystemPreparedDone();
}

void GameFrameworkImpl::Initialize() {
  Create<CTextManager>();
  Create<EventRouter>();
  Create<CTimerManager>();
  Create<AbAtlasMgr>();
  Create<CUIManager>();
  Create<CGameStateMgr>();
  Create<CGameObjectPool>();
  Create<VantaSceneMgr>();
  Create<GameDataMgr>();
  Create<PurchaseRecordManager>();
}

void GameFrameworkImpl::SetSystemPreparedDone() {
  m_isSystemPrepared = true;
  Live<GameDataMgr>().DoLoginGames = false;
  CheckIsNewInstall();
  Live<GameDataMgr>().isdebug = isDubug;
  Live<CGameStateMgr>().GotoState<CLoadingState>();
  LOG::Info("first state:" + Live<CGameStateMgr>().currentStateName(), true);
}

void GameFrameworkImpl::CheckIsNewInstall() {
  GameDataMgr& data = Live<GameDataMgr>();
  data.ServiceType = DefSerType;
  data.ResourceType = DefResType;
}

void GameFrameworkImpl::OnUpdateSystems() {
  Live<CUIManager>().Update();
  Live<CTimerManager>().Update();
  Live<CGameObjectPool>().Update();
}

void GameFrameworkImpl::OnLateUpdateSystems() { Live<CUIManager>().LateUpdate(); }

void GameFrameworkImpl::OnQuit() {
  GameFramework::OnQuit();
  TearDown();
}

void GameFrameworkImpl::TearDown() {
  LOG::Error("InitGameSystem TearDown", true);
  Destroy<EventRouter>();
  Destroy<CTimerManager>();
  Destroy<AbAtlasMgr>();
  Destroy<CGameStateMgr>();
  Destroy<CUIManager>();
  Destroy<CGameObjectPool>();
  Destroy<VantaSceneMgr>();
  Destroy<GameDataMgr>();
  Destroy<CTextManager>();
}

void GameFrameworkImpl::RecordCurReadProgressHandler(const std::string& arg) {
  engine::Debug::Log("----RecordCurReadProgressHandler---->" + arg);
}
