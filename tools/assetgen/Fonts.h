#pragma once
// Fonts from Debian's packages, opened by kind ("emoji", "latin", "cjk", ...) as the manifest lists
// them. Colour emoji come from a bitmap font that only opens at one size (109), so glyphs are
// rendered once at that size and scaled by the painter.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "Raster.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

class Fonts {
 public:
  explicit Fonts(const nlohmann::json& fontList);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // A colour glyph (first code point of the text) at the emoji font's own size, cached; a symbol
  // the emoji font lacks is drawn in dark grey from the text fonts instead. Empty when no font has it.
  const Image& Glyph(const std::string& utf8);
  // One line of text, white unless `colour` says otherwise, with an optional outline in `outline`.
  Image Text(const std::string& kind, int faceIndex, int size, const std::string& utf8, RGBA colour,
             int outlinePx = 0, RGBA outline = {0, 0, 0, 1});
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  TTF_Font* Open(const std::string& kind, int faceIndex, int size, int outline);
  nlohmann::json list_;
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open_;
  std::map<std::string, Image> glyphs_;
  bool ok_ = true;
  std::string error_;
};

}  // namespace assetgen
