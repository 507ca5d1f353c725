/*
 * Recolours a graphic's vertices while its mesh is being built: the triangles are read into a
 * buffer, blended one vertex at a time, and written back in place of the old ones.
 */
#include "uiframework/BlendColor.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/TypeRegistry.h"

namespace UiEffect {

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<BlendColor>("UiEffect.BlendColor")
      .Enum("blendMode", &BlendColor::blendMode,
            {{"Multiply", BlendColor::Multiply}, {"Additive", BlendColor::Additive},
             {"Subtractive", BlendColor::Subtractive}, {"Override", BlendColor::Override}})
      .Field("color", &BlendColor::color);
});
}  // namespace

// 0.5 becomes 128 / 255, about 0.502. The clamp matters for Additive, where 0.8 + 0.5 ends at 1,
// and for Subtractive, where 0.3 - 0.5 ends at 0.
float ToByteChannel(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; }

void BlendColor::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
  vh.GetUIVertexStream(stream_);
  for (engine::UIVertex& v : stream_) {
    engine::Color c = v.color;
    engine::Color n = c;
    switch (blendMode) {
      case Multiply: n = {c.r * color.r, c.g * color.g, c.b * color.b}; break;
      case Additive: n = {c.r + color.r, c.g + color.g, c.b + color.b}; break;
      case Subtractive: n = {c.r - color.r, c.g - color.g, c.b - color.b}; break;
      case Override: n = color; break;
    }
    // The alpha is taken from the vertex in every mode, so even Override ignores the alpha of
    // color.
    v.color = {ToByteChannel(n.r), ToByteChannel(n.g), ToByteChannel(n.b), c.a};
  }
  // Emptied first, or the blended triangles would be added to the unblended ones.
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
}

void BlendColor::Refresh() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace UiEffect
