#include "uiframework/GradientColor.h"

#include <algorithm>

#include "engine/templates/TypeRegistry.h"
#include "uiframework/BlendColor.h"

namespace UiEffect {

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<GradientColor>("UiEffect.GradientColor")
      .Enum("direction", &GradientColor::direction,
            {{"Vertical", GradientColor::Vertical}, {"Horizontal", GradientColor::Horizontal},
             {"Both", GradientColor::Both}})
      .Field("colorTop", &GradientColor::colorTop)
      .Field("colorBottom", &GradientColor::colorBottom)
      .Field("colorLeft", &GradientColor::colorLeft)
      .Field("colorRight", &GradientColor::colorRight);
});

// Where v lies between lo and hi; a flat extent puts everything at its start.
float Along(float v, float lo, float hi) { return hi > lo ? (v - lo) / (hi - lo) : 0; }
}  // namespace

void GradientColor::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
  vh.GetUIVertexStream(stream_);
  // The bounds start from the local origin, so a graphic lying beside its pivot still has the
  // gradient measured from the pivot.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const engine::UIVertex& v : stream_) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  for (engine::UIVertex& v : stream_) {
    engine::Color vertical = engine::Color::Lerp(colorBottom, colorTop, Along(v.position.y, minY, maxY));
    engine::Color horizontal = engine::Color::Lerp(colorLeft, colorRight, Along(v.position.x, minX, maxX));
    engine::Color k = direction == Vertical ? vertical : direction == Horizontal ? horizontal : vertical * horizontal;
    engine::Color c = v.color;
    v.color = {ToByteChannel(c.r * k.r), ToByteChannel(c.g * k.g), ToByteChannel(c.b * k.b), c.a};
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
}

void GradientColor::Refresh() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace UiEffect
