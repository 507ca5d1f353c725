#pragma once
// Load context of the scripts ("lua/"). Nothing in the game makes one.
#include "assetsystem/AbWork.h"

class LuaWork : public AbWork {
 public:
  LuaWork() : AbWork("lua") {}
  void LoadBuiltin() {}
};
