#pragma once
// The scene-object pool. Start-up creates it and the start component ticks it every frame; pooling fills it in.
#include "framework/CSingleton.h"

class CGameObjectPool : public CSingleton<CGameObjectPool> {
 public:
  void Update() {}
};
