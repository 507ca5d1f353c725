#pragma once
// One counter of the level's task bar: the kind it counts and how many are still wanted. A cleared
// triple of its kind that is the last one it needs blocks the play buttons while the butterflies
// fly; each arriving butterfly counts it down, and at zero it reports that the bar may be complete.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"

class taskItemCtrl : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::GameObject> weiwan;
  engine::Handle<engine::GameObject> wancheng;
  engine::Handle<engine::Image> sprite;
  engine::Handle<engine::Text> NumberText;
  int needNumber = 0;
  int ID = 0;
  bool complete = false;

  void Init(int id, int tagNumber);
  void Find();
  void AddListener();
  void CheckTaskComplet(Notification& notification);
  void CheckTaskItem(Notification& notification);
  void OnDestroy() override;

 private:
  void ShowCount();
  bool listening_ = false;
};
