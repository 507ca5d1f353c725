#pragma once
// Pictures in memory. Renderers keep their own device copies keyed by the texture's id and version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture2D {
 public:
  Texture2D(int w, int h, std::string name = {});
  // Takes decoded pixels (RGBA, rows from the top); a vector of another size is cut or padded.
  Texture2D(int w, int h, std::vector<uint8_t> pixels, std::string name);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  // Bumped by every pixel change, so device copies know to refresh.
  uint64_t version() const { return version_; }
  // RGBA, 8 bits each, rows from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

 private:
  int width_, height_;
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

// A region of a texture with a pivot, a nine-slice border and a pixels-per-unit scale.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  Rect rect;                  // pixels, origin at the texture's bottom-left
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  Vector4 border;             // left, bottom, right, top in pixels
  float pixelsPerUnit = 100;
  std::string name;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, Rect r, Vector2 pivot = {0.5f, 0.5f},
                                        float ppu = 100, Vector4 border = {});
};

// A font by file; drawing and measuring belong to the text renderer, which opens the file per size.
struct Font {
  std::string name;  // as the game names it, e.g. "Arial"
  std::string path;  // the font file
  std::vector<std::string> fallbacks;  // further files for characters the first lacks
};

}  // namespace engine
