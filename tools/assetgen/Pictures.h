#pragma once
// The picture recipes named by "make" in the manifest.
#include <array>
#include <optional>
#include <string>

#include "Fonts.h"
#include "Manifest.h"
#include "Raster.h"

namespace assetgen {

struct Picture {
  Image image;
  // Nine-slice border in pixels: left, bottom, right, top.
  std::optional<std::array<int, 4>> border;
};

class Painter {
 public:
  Painter(const Manifest& manifest, Fonts& fonts) : manifest_(manifest), fonts_(fonts) {}
  // Empty image and a message in `error` for an unknown recipe.
  Picture Make(const ManifestItem& item, std::string* error);

  // Shared by the recipes and the sample board.
  Image Tile(int group, int kind);
  Image Special(int kind);
  Image Cover();
  Image ThemeBackground(int theme, int w, int h);
  Image SceneBackground(int scene, int w, int h);
  int groupCount() const;
  std::string GroupName(int group) const;

 private:
  const nlohmann::json& Group(int group) const;
  void TileBody(Image& img, float x, float y, float size, RGBA top, RGBA bottom, RGBA edge);
  void GlyphInto(Image& img, const std::string& glyph, float cx, float cy, float size, float alpha = 1.0f,
                 float squeezeX = 1.0f);
  Image Button(RGBA colour, int w, int h);
  Image Icon(const std::string& glyph, RGBA colour, int size, bool symbol);
  Image Banner(const nlohmann::json& text, int height, RGBA top, RGBA bottom);
  Image CoinDisc(int size);

  const Manifest& manifest_;
  Fonts& fonts_;
};

}  // namespace assetgen
