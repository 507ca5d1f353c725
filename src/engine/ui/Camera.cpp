/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras.
 * The viewport is the middle step: screen and world conversions are chained through it, and both
 * rest on pixelRect, which follows the target texture or the screen as it is at the time of the
 * call. The camera list holds plain pointers, so it relies on enable and disable being paired.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Engine::Get().FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

namespace {
// Cameras between their enable and disable, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  Behaviour::OnEnable();
  auto& v = EnabledCameras();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() {
  std::erase(EnabledCameras(), this);
  Behaviour::OnDisable();
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : EnabledCameras())
    if (c->enabled() && !c->destroyPending() && c->gameObject()->activeInHierarchy()) out.push_back(c);
  // By depth, keeping the order among equals (few cameras: an insertion sort, no buffer).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth() < out[j - 1]->depth(); --j) std::swap(out[j], out[j - 1]);
}

Rect Camera::pixelRect() const {
  float w = target_ ? static_cast<float>(target_->width) : static_cast<float>(Screen::width);
  float h = target_ ? static_cast<float>(target_->height) : static_cast<float>(Screen::height);
  return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 l = transform()->InverseTransformPoint(world);
  // A perspective view widens with depth, so points at or behind the camera use a tiny positive
  // depth instead of dividing by zero or mirroring. The returned z keeps the true depth and its
  // sign. For orthographic size 5 and aspect 2, l.x = 5 gives 5 / 10 * 0.5 + 0.5 = 0.75.
  float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * kDeg2Rad) * std::max(l.z, 1e-6f);
  float halfW = halfH * aspect();
  if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, l.z};
  return {l.x / halfW * 0.5f + 0.5f, l.y / halfH * 0.5f + 0.5f, l.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  // In perspective a z of 0 has no extent, so every viewport point lands on the camera itself.
  float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * kDeg2Rad) * vp.z;
  float halfW = halfH * aspect();
  Vector3 l{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, vp.z};
  return transform()->TransformPoint(l);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  Rect p = pixelRect();
  return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect p = pixelRect();
  return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ScreenPointToRay(Vector3 s) const {
  Vector3 vp = ScreenToViewportPoint(s);
  if (orthographic_) {
    // Orthographic rays are parallel and differ only in origin, which lies on the near plane.
    Vector3 o = ViewportToWorldPoint({vp.x, vp.y, near_});
    return {o, transform()->forward()};
  }
  Vector3 o = transform()->position();
  // Depth 1 is arbitrary: another positive depth lies on the same ray, and only the direction is
  // kept.
  Vector3 p = ViewportToWorldPoint({vp.x, vp.y, 1});
  return {o, (p - o).normalized()};
}

}  // namespace engine
