#pragma once
// A pool as its objects see it: the one road back in.
namespace GameLogic::Pool {

class PooledClassObject;

class IObjPoolCtrl {
 public:
  virtual ~IObjPoolCtrl() = default;
  virtual void Release(PooledClassObject* obj) = 0;
};

}  // namespace GameLogic::Pool
