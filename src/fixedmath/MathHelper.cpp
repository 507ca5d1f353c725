/*
 * Provides floating-point helpers for vectors, projection matrices and scene trees. The SetLayer
 * overloads resolve names to numbers where needed and pass them to the recursive setters, while
 * the renderer lookups share one depth-first template. SetOffsetX works out a shifted near-plane
 * rectangle and leaves the matrix to SetPerspectiveOffCenter. Tree functions accept a null object
 * and then do nothing or return null.
 */
#include "fixedmath/MathHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "fixedmath/FloatText.h"
#include "framework/LOG.h"
#include "framework/TagManager.h"

using engine::GameObject;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

float MathHelper::XZSqrMagnitude(const Vector3& a, const Vector3& b) {
  // Height is ignored, and the root is left out, so compare the result with a squared distance.
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

std::string MathHelper::ToString2(const Vector3& a) {
  using GameLogic::FloatText;
  return "(" + FloatText(a.x) + "," + FloatText(a.y) + "," + FloatText(a.z) + ")";
}

Vector3 MathHelper::RotateY(const Vector3& v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // A positive angle turns +z toward +x: (0, 0, 1) by a quarter turn becomes about (1, 0, 0).
  return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
}

Vector2 MathHelper::Lerp(const Vector2& left, const Vector2& right, float lerp) {
  const float t = std::clamp(lerp, 0.0f, 1.0f);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t};
}
Vector3 MathHelper::Lerp(const Vector3& left, const Vector3& right, float lerp) {
  const float t = std::clamp(lerp, 0.0f, 1.0f);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t, left.z + (right.z - left.z) * t};
}
Vector4 MathHelper::Lerp(const Vector4& left, const Vector4& right, float lerp) {
  const float t = std::clamp(lerp, 0.0f, 1.0f);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t, left.z + (right.z - left.z) * t,
          left.w + (right.w - left.w) * t};
}

bool MathHelper::isMirror(const Matrix4x4& m) {
  const Vector3 c0(m.m[0][0], m.m[0][1], m.m[0][2]);
  const Vector3 c1(m.m[1][0], m.m[1][1], m.m[1][2]);
  const Vector3 c2(m.m[2][0], m.m[2][1], m.m[2][2]);
  // The cross product of the first two columns points along the third in a right-handed frame and
  // against it in a mirrored one. Identity gives 1; negating one column gives -1.
  const Vector3 n = Vector3::Cross(c0, c1).normalized();
  return Vector3::Dot(n, c2.normalized()) < 0;
}

namespace {
// Passes the negative result on after logging it, so callers must check for it before setting a
// layer.
int LayerByName(const std::string& name) {
  const int layer = TagManager::Layer::NameToLayer(name);
  if (layer < 0) LOG::Error("MathHelper: 未知的层 " + name, true);
  return layer;
}
}  // namespace

void MathHelper::SetLayer(GameObject* go, const std::string& layerName, bool bFileSkillIndicator) {
  // The name is resolved before the flag is looked at, so an unknown name is logged even when the
  // flag suppresses the change.
  const int layer = LayerByName(layerName);
  if (layer >= 0) SetLayerRecursively(go, layer, bFileSkillIndicator);
}
void MathHelper::SetLayer(GameObject* go, int layer, bool bFileSkillIndicator) {
  SetLayerRecursively(go, layer, bFileSkillIndicator);
}
void MathHelper::SetLayerRecursively(GameObject* go, int layer, bool bFileSkillIndicator) {
  if (bFileSkillIndicator || !go) return;
  go->set_layer(layer);
  // The flag was already checked for the whole tree, so children are visited with false.
  for (engine::Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer, false);
}
void MathHelper::SetLayer(GameObject* go, const std::string& layerName, const std::string& layerNameParticles,
                          bool bFileSkillIndicator) {
  const int layer = LayerByName(layerName), particles = LayerByName(layerNameParticles);
  // Both names must resolve before anything is touched; one unknown name leaves the whole tree as
  // it was.
  if (layer >= 0 && particles >= 0) SetLayerRecursively(go, layer, particles, bFileSkillIndicator);
}
void MathHelper::SetLayer(GameObject* go, int layer, int layerParticles, bool bFileSkillIndicator) {
  SetLayerRecursively(go, layer, layerParticles, bFileSkillIndicator);
}
void MathHelper::SetLayerRecursively(GameObject* go, int layer, int layerParticles, bool bFileSkillIndicator) {
  if (bFileSkillIndicator || !go) return;
  go->set_layer(go->GetComponent<engine::ParticleSystem>() ? layerParticles : layer);
  // Picks the single-layer overload, so the particle test applies to the root alone.
  for (engine::Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer, false);
}

namespace {
template <class R>
R* FirstRendererBelow(GameObject* go) {
  if (!go) return nullptr;
  // An object's own renderer wins over those of its children, and the first child's whole subtree
  // is searched before the second child.
  if (R* own = go->GetComponent<R>()) return own;
  for (engine::Transform* child : go->transform()->children())
    if (child)
      if (R* found = FirstRendererBelow<R>(child->gameObject())) return found;
  return nullptr;
}
}  // namespace

engine::Renderer* MathHelper::GetRendererInChildren(GameObject* go) { return FirstRendererBelow<engine::Renderer>(go); }

engine::SkinnedMeshRenderer* MathHelper::GetSkinnedMeshRendererInChildren(GameObject* go) {
  return FirstRendererBelow<engine::SkinnedMeshRenderer>(go);
}

engine::MeshRenderer* MathHelper::GetMeshRendererInChildren(GameObject* go) {
  return FirstRendererBelow<engine::MeshRenderer>(go);
}

GameObject* MathHelper::FindSubObject(GameObject* _targetObject, const std::string& _subObjectNamePath) {
  if (!_targetObject) return nullptr;
  engine::Transform* hit = _targetObject->transform()->Find(_subObjectNamePath);
  if (hit) return hit->gameObject();
  // Paths are resolved from the original target only; plain names go on to be tried from each
  // child in turn.
  if (_subObjectNamePath.find('/') != std::string::npos) return nullptr;
  for (engine::Transform* child : _targetObject->transform()->children())
    if (GameObject* found = FindSubObject(child->gameObject(), _subObjectNamePath)) return found;
  return nullptr;
}

Matrix4x4 MathHelper::SetPerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far) {
  Matrix4x4 p;  // all zero; m[col][row]
  // The edges must differ pairwise, left from right, bottom from top and near from far, or the
  // divisions below break down.
  p.m[0][0] = 2 * near / (right - left);
  p.m[2][0] = (left + right) / (right - left);
  p.m[1][1] = 2 * near / (top - bottom);
  p.m[2][1] = (bottom + top) / (top - bottom);
  // With the -1 in m[2][3], w becomes -z. After division by w, a point at z = -near gets depth -1
  // and one at z = -far gets depth 1.
  p.m[2][2] = (far + near) / (near - far);
  p.m[3][2] = 2 * far * near / (near - far);
  p.m[2][3] = -1;
  return p;
}

Matrix4x4 MathHelper::SetOffsetX(const engine::Camera& camera, float offsetX) {
  const float near = camera.nearClipPlane();
  // The factor 0.017453292 turns degrees into radians; half the angle gives half the height, hence
  // the doubling. This is the height of the frustum at the near plane.
  const float h = 2 * std::tan(camera.fieldOfView() * 0.017453292f * 0.5f) * near;
  const float w = h * camera.aspect();
  offsetX = std::clamp(offsetX, -1.0f, 1.0f);
  // The width stays w while the window slides. For w = 4, offset 0 gives -2..2, 0.5 gives -3..1
  // and 1 gives -4..0.
  const float right = (w - offsetX * w) * 0.5f;
  const float left = right - w;
  return SetPerspectiveOffCenter(left, right, -0.5f * h, 0.5f * h, near, camera.farClipPlane());
}

bool MathHelper::IsInCameraView(const engine::Camera& cam, const Vector3& worldPos) {
  // Compares world z only, ignoring the camera's rotation; a point level with the camera is
  // rejected before any projection.
  if (worldPos.z - cam.transform()->position().z <= 0) return false;
  const Vector3 vp = cam.WorldToViewportPoint(worldPos);
  return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}
