#pragma once
// Small single-precision helpers on the engine's vectors, matrices, cameras and scene objects.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Camera.h"

class MathHelper {
 public:
  static float Dot3(const engine::Vector3& a, const engine::Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Dot3(const engine::Vector3& a, const engine::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float DotXZ(const engine::Vector3& a, const engine::Vector3& b) { return a.x * b.x + a.z * b.z; }
  static engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b, float f) {
    return {a.x * b.x * f, a.y * b.y * f, a.z * b.z * f};
  }
  static float XZSqrMagnitude(const engine::Vector3& a, const engine::Vector3& b);
  static engine::Vector2 xz(const engine::Vector3& a) { return {a.x, a.z}; }
  // "(x,y,z)" with each float in its shortest text.
  static std::string ToString2(const engine::Vector3& a);
  static engine::Vector3 toVec3(const engine::Vector4& a) { return {a.x, a.y, a.z}; }
  static engine::Vector4 toVec4(const engine::Vector3& v, float a) { return {v.x, v.y, v.z, a}; }
  // Turns v about the vertical axis by angle radians.
  static engine::Vector3 RotateY(const engine::Vector3& v, float angle);
  // lerp is clamped to [0, 1].
  static engine::Vector2 Lerp(const engine::Vector2& left, const engine::Vector2& right, float lerp);
  static engine::Vector3 Lerp(const engine::Vector3& left, const engine::Vector3& right, float lerp);
  static engine::Vector4 Lerp(const engine::Vector4& left, const engine::Vector4& right, float lerp);
  // True when the first three columns form a left-handed (mirrored) frame.
  static bool isMirror(const engine::Matrix4x4& m);

  // With bFileSkillIndicator set nothing changes. An unknown layer name logs and changes nothing.
  static void SetLayer(engine::GameObject* go, const std::string& layerName, bool bFileSkillIndicator);
  static void SetLayer(engine::GameObject* go, int layer, bool bFileSkillIndicator);
  static void SetLayerRecursively(engine::GameObject* go, int layer, bool bFileSkillIndicator);
  // go itself takes layerParticles when it carries a particle system; every descendant takes layer.
  static void SetLayer(engine::GameObject* go, const std::string& layerName, const std::string& layerNameParticles,
                       bool bFileSkillIndicator);
  static void SetLayer(engine::GameObject* go, int layer, int layerParticles, bool bFileSkillIndicator);
  static void SetLayerRecursively(engine::GameObject* go, int layer, int layerParticles, bool bFileSkillIndicator);

  // The first renderer of the kind on go, else depth first through its children in order, hidden
  // ones included; none for a missing go or when no object below it has one.
  static engine::Renderer* GetRendererInChildren(engine::GameObject* go);
  static engine::SkinnedMeshRenderer* GetSkinnedMeshRendererInChildren(engine::GameObject* go);
  static engine::MeshRenderer* GetMeshRendererInChildren(engine::GameObject* go);

  // A path with a '/' is looked up exactly; a plain name is searched depth first below the target.
  static engine::GameObject* FindSubObject(engine::GameObject* _targetObject, const std::string& _subObjectNamePath);

  // The off-centre perspective matrix for the frustum (mRC is row R, column C).
  static engine::Matrix4x4 SetPerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                   float far);
  // The frustum of the camera's field of view moved sideways by offsetX (clamped to [-1, 1]) of
  // its width: 0 is symmetric, +1 lies wholly left of the axis, -1 wholly right of it.
  static engine::Matrix4x4 SetOffsetX(const engine::Camera& camera, float offsetX);
  // In front of the camera along world z, and inside the viewport (bounds included).
  static bool IsInCameraView(const engine::Camera& cam, const engine::Vector3& worldPos);
};
