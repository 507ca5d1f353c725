#pragma once
// Multiplies the vertex colours of the graphic beside it by a vertical, horizontal or two-way
// gradient over the mesh's bounds; the vertices keep their alpha.
#include "engine/ui/Graphic.h"

namespace UiEffect {

class GradientColor : public engine::BaseMeshEffect {
 public:
  enum DIRECTION { Vertical = 0, Horizontal = 1, Both = 2 };
  DIRECTION direction = Both;
  engine::Color colorTop = engine::Color::white();
  engine::Color colorBottom = engine::Color::black();
  engine::Color colorLeft = engine::Color::red();
  engine::Color colorRight = engine::Color::blue();

  void ModifyMesh(engine::VertexHelper& vh) override;
  void Refresh();

 private:
  std::vector<engine::UIVertex> stream_;
};

}  // namespace UiEffect
