#pragma once
// One frame's drawing as the back-ends take it: triangles in screen pixels (top-left origin, the
// 750 x 1334 logical screen), grouped into runs that share a texture and a clip rectangle.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/assets/Texture2D.h"

namespace engine {

struct DrawCommand {
  enum class Kind { Triangles, Fill };
  Kind kind = Kind::Triangles;
  std::shared_ptr<Texture2D> texture;  // none: plain colour
  bool clipped = false;
  SDL_Rect clip{};       // Triangles: where they may draw; Fill: the area
  SDL_Color color{};     // Fill: the opaque colour
  int firstIndex = 0;    // into DrawList::indices, three per triangle
  int indexCount = 0;
  // Particles: many small turned quads, rasterised by the canvas's own quad rasteriser instead
  // of pixman's trapezoids (within one step per channel of them, several times faster).
  bool particles = false;
};

struct DrawList {
  // Texture coordinates are 0..1 with v = 0 at the first pixel row; colours modulate the texture.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
