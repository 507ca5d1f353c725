#pragma once
// Idle objects of one pool and its hand-out counter.
#include <cstdint>
#include <vector>

#include "fixedmath/IObjPoolCtrl.h"

namespace GameLogic::Pool {

class ClassObjPoolBase : public IObjPoolCtrl {
 public:
  ClassObjPoolBase() { pool.reserve(128); }
  size_t capacity() const { return pool.capacity(); }
  void set_capacity(size_t n) { pool.reserve(n); }

  std::vector<PooledClassObject*> pool;  // idle objects, reused last in, first out
  uint32_t reqSeq = 0;                   // last sequence number handed out; wraps at 32 bits
};

}  // namespace GameLogic::Pool
