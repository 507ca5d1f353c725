#pragma once
// Base of framework components that must exist once (the start component). A second copy in a
// scene switches itself off instead of fighting the first one.
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LOG.h"
#include "framework/TypeNames.h"

template <class T>
class CMonoSingleton : public engine::MonoBehaviour {
 public:
  virtual void Init() {}
  virtual void UnInit() {}

  void OnCreate() override {
    if (mInstance.alive()) {
      set_enabled(false);
      return;
    }
    mInstance = engine::Handle<T>(static_cast<T*>(this));
    Init();
  }
  void OnDestroy() override { Unregister(); }
  void OnQuit() override { Unregister(); }

  static T* Instance() {
    if (!mInstance.alive()) {
      LOG::Error("GameObject未加载:" + FullTypeName<T>(), true);
      return nullptr;
    }
    return mInstance.get();
  }
  static bool HasInstance() { return mInstance.alive(); }

 protected:
  // Only the registered component may clear the registration: a disabled duplicate going away
  // must not leave the live one unreachable.
  void Unregister() {
    if (!mInstance.alive() || mInstance.get() != static_cast<T*>(this)) return;
    UnInit();
    mInstance.reset();
  }

  static inline engine::Handle<T> mInstance;
  static inline engine::Handle<engine::GameObject> mGameMainObj;
};
