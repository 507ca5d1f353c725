#pragma once
// The form manager. Start-up creates it and the start component ticks it every frame; the forms
// and their per-frame work come with the UI framework.
#include "framework/CSingleton.h"

class CUIManager : public CSingleton<CUIManager> {
 public:
  void Update() {}
  void LateUpdate() {}
};
