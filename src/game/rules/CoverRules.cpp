/*
 * Decides covering by comparing one tile's hit area with those of the tiles in higher layers,
 * stopping at the first that overlaps.
 */
#include "game/rules/CoverRules.h"

#include <cmath>

namespace rules {

namespace {
struct Box {
  float x, y, width, height;
};
Box ToBox(const RectCorners& c) {
  // Corners 0 and 2 are opposite ones, so they alone give the position and size of an upright
  // rectangle.
  return {c[0].x, c[0].y, std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
}
}  // namespace

bool IsRectTransformOverlap(const RectCorners& first, const RectCorners& second) {
  Box a = ToBox(first), b = ToBox(second);
  return b.x + b.width > a.x && a.x + a.width > b.x && b.y + b.height > a.y && a.y + a.height > b.y;
}

std::optional<bool> ChackOverlap(std::span<const CoverTile> tiles, size_t index, int layerCount) {
  const CoverTile& self = tiles[index];
  if (self.layer == layerCount || self.isPlatform) return std::nullopt;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const CoverTile& other = tiles[i];
    // Tiles of the same layer never cover each other, whatever their overlap.
    if (i == index || other.destroyed || other.isPlatform || other.layer <= self.layer) continue;
    if (IsRectTransformOverlap(self.tileMask, other.tileMask)) return true;
  }
  return false;
}

}  // namespace rules
