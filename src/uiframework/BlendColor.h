#pragma once
// Blends every vertex colour of the graphic beside it with one colour; the vertices keep their alpha.
#include "engine/ui/Graphic.h"

namespace UiEffect {

class BlendColor : public engine::BaseMeshEffect {
 public:
  enum BLEND_MODE { Multiply = 0, Additive = 1, Subtractive = 2, Override = 3 };
  BLEND_MODE blendMode = Multiply;
  engine::Color color{0.5f, 0.5f, 0.5f, 1};

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Has the graphic rebuild its vertices after a change of mode or colour.
  void Refresh();

 private:
  std::vector<engine::UIVertex> stream_;
};

// A colour channel as the mesh stores it: clamped and rounded to 8 bits.
float ToByteChannel(float v);

}  // namespace UiEffect
