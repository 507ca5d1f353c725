/*
 * Returns a pooled object to its holder, after its OnRelease hook.
 */
#include "fixedmath/PooledClassObject.h"

namespace GameLogic::Pool {

void PooledClassObject::Release() {
  if (!holder) return;
  OnRelease();
  holder->Release(this);
}

}  // namespace GameLogic::Pool
