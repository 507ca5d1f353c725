#pragma once
// The single pool of a pooled type. The pool owns every object it ever built, so a pointer it
// hands out stays valid for the program's life; idle ones wait in its list for reuse.
#include <memory>
#include <type_traits>
#include <vector>

#include "fixedmath/ClassObjPoolBase.h"
#include "fixedmath/PooledClassObject.h"
#include "framework/LOG.h"

namespace GameLogic::Pool {

template <class T>
class ClassObjPool : public ClassObjPoolBase {
  static_assert(std::is_base_of_v<PooledClassObject, T>);

 public:
  static uint32_t NewSeq() { return ++Instance().reqSeq; }

  static T* Get() {
    ClassObjPool& self = Instance();
    T* obj;
    if (!self.pool.empty()) {
      obj = static_cast<T*>(self.pool.back());
      self.pool.pop_back();
    } else {
      self.made_.push_back(std::make_unique<T>());
      obj = self.made_.back().get();
      obj->maker_ = &self;
    }
    ++self.reqSeq;
    obj->usingSeq = self.reqSeq;
    obj->holder = &self;
    obj->OnUse();
    return obj;
  }

  void Release(PooledClassObject* obj) override {
    if (!obj) return;
    // Only objects this pool built come back: anything else would be held without an owner.
    if (obj->maker_ != this) {
      LOG::Error("ClassObjPool: 对象不属于此对象池", true);
      return;
    }
    obj->usingSeq = 0;
    obj->holder = nullptr;
    pool.push_back(obj);
  }

  // The pool of T, created on first use and kept for the rest of the program.
  static ClassObjPool& Instance() {
    static ClassObjPool instance;
    return instance;
  }

 private:
  ClassObjPool() = default;
  std::vector<std::unique_ptr<T>> made_;
};

}  // namespace GameLogic::Pool
