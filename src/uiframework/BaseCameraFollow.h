/*
 * Keeps the camera and target handles with the follow settings; nothing moves until both handles
 * are live and acviteCamera is on.
 */
#pragma once
// Moves the main camera smoothly towards a target plus an offset.
#include "engine/Component.h"
#include "engine/Transform.h"

class BaseCameraFollow : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::Transform> cameraTranform;
  engine::Handle<engine::Transform> targetTranform;
  engine::Vector3 offsetPos{};
  // Rate per second: multiplied by the frame time it gives the share of the gap closed.
  int smoothing = 4;
  bool acviteCamera = false;

  bool ActiveCamera() const { return acviteCamera; }
  void set_ActiveCamera(bool on) { acviteCamera = on; }
  void SetTarget(engine::Transform* t);
  engine::Transform* MainCameraTrans() const { return cameraTranform.get(); }
  void cameraFollow();

  void OnCreate() override;
};
