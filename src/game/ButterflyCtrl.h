#pragma once
// A butterfly freed from a cleared butterfly triple: a ring opens around it, it sets off in its
// own band of angles, steers toward the task area with beating wings and counts the level's
// butterfly task down when it gets there (or after five seconds, whether or not it arrived).
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"

class ButterflyCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplatePath = "prefab/ButterFlyItem";
  static constexpr float kFlySeconds = 5.0f;
  static constexpr float kFrameSeconds = 0.04f;
  static constexpr float kArriveDistance = 0.1f;

  engine::Handle<engine::Transform> targTrans;
  std::vector<std::shared_ptr<engine::Sprite>> textureList;
  engine::Handle<engine::Image> ImageText;
  float times = 0;
  int indext = 0;
  bool lookAt = false;
  float rotSpeed = 5;
  float moveSpeed = 1;
  engine::Handle<engine::Image> faGuang;
  engine::Handle<engine::Transform> waiquan;
  int ID = 0;

  ButterflyCtrl();
  void Init(engine::Transform* target, int id);
  void Find();
  void Show();
  void StartRotionRange();
  void Finish();

  // The release angle's band for s = ButterSpwanNum % 3: [min, max) in whole degrees.
  static std::pair<int, int> AngleBand(int s);

  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void Appear();
};
