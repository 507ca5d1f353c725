#pragma once
// The scene manager. Start-up only needs it to exist; scene loading fills it in.
#include "framework/CSingleton.h"

class VantaSceneMgr : public CSingleton<VantaSceneMgr> {
 public:
};
