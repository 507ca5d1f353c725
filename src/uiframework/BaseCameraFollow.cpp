/*
 * Eases the main camera towards a target. OnCreate looks the camera up once, SetTarget picks what
 * to follow, and each cameraFollow call covers part of the remaining distance.
 */
#include "uiframework/BaseCameraFollow.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<BaseCameraFollow>("BaseCameraFollow")
      .Field("offsetPos", &BaseCameraFollow::offsetPos)
      .Field("smoothing", &BaseCameraFollow::smoothing)
      .Field("acviteCamera", &BaseCameraFollow::acviteCamera);
});
}  // namespace

void BaseCameraFollow::OnCreate() {
  if (engine::GameObject* cam = engine::GameObject::Find("Main Camera"))
    cameraTranform = engine::Handle<engine::Transform>(cam->transform());
}

void BaseCameraFollow::SetTarget(engine::Transform* t) {
  targetTranform = engine::Handle<engine::Transform>(t);
  // Replaces an offset loaded from the template, but only when the camera was found and the target
  // exists; a null target just stops the following.
  if (cameraTranform.get() && t) offsetPos = {0, 8, -4};
}

void BaseCameraFollow::cameraFollow() {
  engine::Transform* cam = cameraTranform.get();
  engine::Transform* target = targetTranform.get();
  if (!cam || !target || !acviteCamera) return;
  const engine::Vector3 from = cam->position();
  const engine::Vector3 to = target->position() + offsetPos;
  // With smoothing 4 and a 0.02 s frame, k is 0.08, so a gap of 10 units shrinks by 0.8. The clamp
  // makes frames of 0.25 s or longer land on the goal instead of overshooting it.
  const float k = std::clamp(engine::Time::deltaTime() * static_cast<float>(smoothing), 0.0f, 1.0f);
  cam->set_position(from + (to - from) * k);
}
