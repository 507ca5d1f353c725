#pragma once
// A butterfly freed from a cleared butterfly triple: it flies to the task area and counts the
// level's butterfly task down when it gets there. A plain straight flight for now; the wing beat,
// glow and steering belong to the level-task screens.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class ButterflyCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplatePath = "prefab/ButterFlyItem";
  static constexpr float kFlySeconds = 5.0f;

  engine::Handle<engine::Transform> targTrans;
  float moveSpeed = 6.0f;  // world units per second
  int ID = 0;

  ButterflyCtrl();
  void Init(engine::Transform* target, int id);
  // Arrived (or gave up after kFlySeconds): counts once and goes.
  void Finish();
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool finished_ = false;
};
