#pragma once
// Places a character template under its object when "GameObjectLoad" is dispatched.
#include "engine/Component.h"
#include "framework/Notification.h"

class RoleCtrl : public engine::MonoBehaviour {
 public:
  void OnStart() override;
  void OnDestroy() override;
  void GameObjectLoad(Notification& notification);

 private:
  bool listening_ = false;
};
