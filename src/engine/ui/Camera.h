#pragma once
// The camera that UI canvases in camera mode sit in front of. UI cameras are orthographic: the
// game's has size 5, so the screen is ten world units tall.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

// A picture a camera draws into instead of the screen.
struct RenderTexture {
  int width = 256;
  int height = 256;
  std::string name;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Enabled cameras of active objects, lowest depth first (drawing order), into `out`, from the
  // cameras enabled now (no search, no allocation once `out` has room).
  static void AllCameras(std::vector<Camera*>& out);
  void OnEnable() override;
  void OnDisable() override;

  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool o) { orthographic_ = o; }
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s) { orthographicSize_ = s; }
  float fieldOfView() const { return fieldOfView_; }
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  uint32_t cullingMask() const { return cullingMask_; }
  void set_cullingMask(uint32_t m) { cullingMask_ = m; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float v) { far_ = v; }
  // Normalised viewport on the screen (or target texture).
  Rect rect() const { return viewport_; }
  void set_rect(Rect r) { viewport_ = r; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void set_targetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  Rect pixelRect() const;
  float aspect() const;
  bool DrawsLayer(int layer) const { return (cullingMask_ >> layer) & 1u; }

  // Screen points are pixels from the bottom-left; z is the distance along the view direction.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 vp) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 vp) const;
  Ray ScreenPointToRay(Vector3 screen) const;

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  float near_ = 0.3f;
  float far_ = 1000;
  Rect viewport_{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
