/*
 * Registers the two mesh renderer kinds with the type registry during static initialisation and
 * measures the world box of either. Both bounds() methods pass their local box and transform to
 * WorldBox, and BoundsOf picks the method by the renderer's dynamic type, so a further kind has no
 * box until it is added there.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

namespace {

const TypeRegistration registration([](TypeRegistry& r) {
  r.Register<MeshRenderer>("MeshRenderer")
      .Property("sortingOrder", [](const MeshRenderer& x) { return x.sortingOrder; },
                [](MeshRenderer& x, int v) { x.sortingOrder = v; })
      .Field("localBoundsCenter", &MeshRenderer::localBoundsCenter)
      .Field("localBoundsSize", &MeshRenderer::localBoundsSize);
  r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Property("sortingOrder", [](const SkinnedMeshRenderer& x) { return x.sortingOrder; },
                [](SkinnedMeshRenderer& x, int v) { x.sortingOrder = v; })
      .Field("localBoundsCenter", &SkinnedMeshRenderer::localBoundsCenter)
      .Field("localBoundsSize", &SkinnedMeshRenderer::localBoundsSize);
});

// Takes the least and greatest of the eight transformed corners, since a rotation can make any
// corner the outermost. A 2 x 2 x 2 box turned 45 degrees about z comes out about 2.83 wide and
// high. Without a transform the local box is returned unchanged.
RendererBounds WorldBox(const Transform* t, Vector3 center, Vector3 size) {
  if (!t) return {center, size};
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 half = size * 0.5f;
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                   center.z + ((i & 4) ? half.z : -half.z)};
    Vector3 w = m.MultiplyPoint(corner);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

RendererBounds MeshRenderer::bounds() const { return WorldBox(transform(), localBoundsCenter, localBoundsSize); }

RendererBounds SkinnedMeshRenderer::bounds() const {
  return WorldBox(transform(), localBoundsCenter, localBoundsSize);
}

std::optional<RendererBounds> BoundsOf(const Renderer& r) {
  if (auto* m = dynamic_cast<const MeshRenderer*>(&r)) return m->bounds();
  if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&r)) return s->bounds();
  return std::nullopt;
}

}  // namespace engine
