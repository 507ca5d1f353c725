#pragma once
// Base of objects handed out by a per-type pool. Each hand-out stamps a fresh sequence number,
// so handles taken before the object went back read as empty.
#include <cstdint>
#include <string>

#include "fixedmath/IObjPoolCtrl.h"

namespace GameLogic::Pool {

class PooledClassObject {
 public:
  PooledClassObject() = default;
  virtual ~PooledClassObject() = default;
  PooledClassObject(const PooledClassObject&) = delete;
  PooledClassObject& operator=(const PooledClassObject&) = delete;

  virtual void OnUse() { Reset(); }
  virtual void OnRelease() { Reset(); }
  // Derived types clear their state here.
  virtual void Reset() {}
  // Back to the pool it came from; nothing for an object that never came from one.
  void Release();
  virtual std::string ToString() const { return "GameLogic.Pool.PooledClassObject"; }

  uint32_t usingSeq = 0;
  IObjPoolCtrl* holder = nullptr;
  bool bChkReset = true;

 private:
  template <class T>
  friend class ClassObjPool;
  // The pool that built this object and keeps it alive; only that pool takes it back.
  const IObjPoolCtrl* maker_ = nullptr;
};

}  // namespace GameLogic::Pool
