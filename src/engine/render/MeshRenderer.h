#pragma once
// The two mesh renderer kinds, as far as the game needs them: something a search can tell apart
// from other renderers and whose box in the world can be measured. Neither draws anything; the
// game's screens are all canvases.
#include <optional>

#include "engine/Math.h"
#include "engine/media/ParticleSystem.h"

namespace engine {

// An axis-aligned box in world space.
struct RendererBounds {
  Vector3 center;
  Vector3 size;
};

// Draws a mesh; `localBoundsCenter` and `localBoundsSize` are the mesh's box in the object's space.
class MeshRenderer : public Renderer {
 public:
  Vector3 localBoundsCenter;
  Vector3 localBoundsSize;
  // The local box through the object's transform, as the smallest world box around it.
  RendererBounds bounds() const;
};

// Draws a mesh bent by bones; its box is kept in the object's space like a plain mesh's.
class SkinnedMeshRenderer : public Renderer {
 public:
  Vector3 localBoundsCenter;
  Vector3 localBoundsSize;
  RendererBounds bounds() const;
};

// The world box of a renderer whose kind has one (the mesh kinds); none for the others.
std::optional<RendererBounds> BoundsOf(const Renderer& r);

}  // namespace engine
