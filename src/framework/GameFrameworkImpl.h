#pragma once
// The start component of this program: which core singletons it makes, in which order, which
// state comes first and what every frame ticks. Also the host of routines that span frames.
#include <string>

#include "engine/Object.h"
#include "framework/GameFramework.h"
#include "framework/TypeNames.h"

class GameFrameworkImpl : public GameFramework {
 public:
  bool debugForwardToVanta = false;
  bool isShowDebugPanel = false;
  bool isDubug = true;
  int DefSerType = 1;
  int DefResType = 1;

  static GameFrameworkImpl* Instance() { return s_impl.get(); }
  static GameFrameworkImpl* getInstance() { return Instance(); }

  void Init() override;
  void PrepareGameSystem() override;
  void Initialize();
  void SetSystemPreparedDone();
  void CheckIsNewInstall();
  void OnUpdateSystems() override;
  void OnLateUpdateSystems() override;
  void OnQuit() override;
  void TearDown();

  void RecordCurReadProgress() {}
  void RecordCurReadProgressHandler(const std::string& arg);

  // A manager of a library above this one, made and ended at its place in the start-up order.
  // Each library hands in its own when it is linked (its wiring file); an empty slot is skipped.
  // (Static slots start empty; the members carry no initialisers so the slots can be declared here.)
  struct ManagerSlot {
    void (*create)();
    void (*destroy)();
    template <class T>
    static ManagerSlot Of() {
      return {&Create<T>, &Destroy<T>};
    }
  };
  static inline ManagerSlot s_texts, s_atlases, s_forms, s_scenes, s_purchaseRecords;
  // The form manager's steps of every frame; they throw when it is gone, like any missing manager.
  static inline void (*s_formsUpdate)() = nullptr;
  static inline void (*s_formsLateUpdate)() = nullptr;
  // The first state the start-up enters.
  static constexpr const char* kFirstState = "CLoadingState";

 private:
  template <class T>
  static void Create() {
    LOG::Info("CreateInstance:" + FullTypeName<T>(), true);
    T::CreateInstance();
  }
  template <class T>
  static void Destroy() {
    LOG::Info("DestroyInstance:" + FullTypeName<T>(), true);
    T::DestroyInstance();
  }

  static inline engine::Handle<GameFrameworkImpl> s_impl;
};
