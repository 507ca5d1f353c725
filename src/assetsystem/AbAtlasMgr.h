#pragma once
// The sprite-atlas manager. Start-up only needs it to exist; sprite lookup fills it in.
#include "framework/CSingleton.h"

class AbAtlasMgr : public CSingleton<AbAtlasMgr> {
 public:
};
