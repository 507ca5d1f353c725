#pragma once
// The phone-prize event's toast: the message stays fully visible for 0.8 s, fades over 1 s and
// then takes itself away. Toasts neither queue nor move; a new one draws above the last.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"

class PhoneToast : public engine::MonoBehaviour {
 public:
  static constexpr float kHold = 0.8f;
  static constexpr float kFade = 1.0f;

  void ShowPhoneToast(const std::string& Str);

  engine::Handle<engine::CanvasGroup> CanvasGroup;
};
