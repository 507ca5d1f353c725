/*
 * Builds the managers in a fixed order, enters the first state, ticks the managers each frame and
 * ends them on quit. Core managers are created directly, while those of other libraries come
 * through slots that may be empty. PrepareGameSystem must finish Initialize before
 * SetSystemPreparedDone, which already reaches for GameDataMgr and CGameStateMgr through Live.
 */
#include "framework/GameFrameworkImpl.h"

#include "engine/Debug.h"
#include "framework/CGameObjectPool.h"
#include "framework/CGameStateMgr.h"
#include "framework/CTimerManager.h"
#include "framework/EventRouter.h"
#include "framework/GameDataMgr.h"

namespace {
// The managers exist from start-up to tear-down; reaching one outside that span throws, which the
// frame guard absorbs, instead of touching a missing object.
template <class T>
T& Live() {
  T* p = T::Instance();
  if (!p) throw engine::NullReferenceError(FullTypeName<T>() + " is not created");
  return *p;
}

// A null step belongs to a library that handed nothing in, and is passed over without a log line.
void Run(void (*step)()) {
  if (step) step();
}
}  // namespace

void GameFrameworkImpl::Init() {
  // Set before the base Init, so Instance() already answers for code that runs inside it.
  s_impl = engine::Handle<GameFrameworkImpl>(this);
  GameFramework::Init();
}

void GameFrameworkImpl::PrepareGameSystem() {
  Initialize();
  SetSystemPreparedDone();
}

void GameFrameworkImpl::Initialize() {
  // The order is a dependency rule for whoever adds a manager: each one can use only those created
  // above it.
  Run(s_texts.create);
  Create<EventRouter>();
  Create<CTimerManager>();
  Run(s_atlases.create);
  Run(s_forms.create);
  Create<CGameStateMgr>();
  Create<CGameObjectPool>();
  Run(s_scenes.create);
  Create<GameDataMgr>();
  Run(s_purchaseRecords.create);
}

void GameFrameworkImpl::SetSystemPreparedDone() {
  // From here on the frame hooks of GameFramework let the ticks through.
  m_isSystemPrepared = true;
  Live<GameDataMgr>().DoLoginGames = false;
  CheckIsNewInstall();
  Live<GameDataMgr>().isdebug = isDubug;
  // The switches and types are copied into GameDataMgr first, so the first state sees them as soon
  // as it is entered.
  Live<CGameStateMgr>().GotoState(kFirstState);
  LOG::Info("first state:" + Live<CGameStateMgr>().currentStateName(), true);
}

void GameFrameworkImpl::CheckIsNewInstall() {
  GameDataMgr& data = Live<GameDataMgr>();
  data.ServiceType = DefSerType;
  data.ResourceType = DefResType;
}

void GameFrameworkImpl::OnUpdateSystems() {
  // Forms go first, then timers, then the pool. An exception in one leaves the later ones without
  // their tick for this frame, as the guard surrounds all three.
  Run(s_formsUpdate);
  Live<CTimerManager>().Update();
  Live<CGameObjectPool>().Update();
}

void GameFrameworkImpl::OnLateUpdateSystems() { Run(s_formsLateUpdate); }

void GameFrameworkImpl::OnQuit() {
  GameFramework::OnQuit();
  // Comes after the base call, so the quit line is logged while the managers still exist.
  TearDown();
}

void GameFrameworkImpl::TearDown() {
  LOG::Error("InitGameSystem TearDown", true);
  Destroy<EventRouter>();
  Destroy<CTimerManager>();
  Run(s_atlases.destroy);
  // The state manager ends before the forms, the reverse of their creation, and texts, created
  // first, go last.
  Destroy<CGameStateMgr>();
  Run(s_forms.destroy);
  Destroy<CGameObjectPool>();
  Run(s_scenes.destroy);
  Destroy<GameDataMgr>();
  Run(s_texts.destroy);
}

void GameFrameworkImpl::RecordCurReadProgressHandler(const std::string& arg) {
  engine::Debug::Log("----RecordCurReadProgressHandler---->" + arg);
}
