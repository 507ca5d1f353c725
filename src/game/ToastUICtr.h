#pragma once
// The toast layer's screen controller; the layer stays open while the app runs.
#include <string>

#include "game/BaseUIForm.h"

class ToastUICtr : public BaseUIForm {
 public:
  // Shows msg as a new toast for `time` seconds above the ones already shown.
  void ShowToast(const std::string& msg, float time);
};
