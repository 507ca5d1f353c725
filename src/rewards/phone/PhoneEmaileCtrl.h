#pragma once
// The redeem pop-up of a completed prize card. Confirming only saves the request on this device
// (the prize's state becomes 2); nothing is sent anywhere.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

class PhoneModuieCtrl;

class PhoneEmaileCtrl : public engine::MonoBehaviour {
 public:
  void OnCreate() override;
  void Init(PhoneModuieCtrl* page, int Type);
  void CloseButtonOnclicke(engine::PointerEventData& e);
  void ButtonOnclicke(engine::PointerEventData& e);

  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> Btn;
  int Type = 1;
};
