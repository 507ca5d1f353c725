#pragma once
// Which board tiles are covered. A tile is covered while a tile of a strictly higher layer that is
// still on the board overlaps its hit area; the top layer is never covered. Both the tile
// component and the level bot decide tappability with these functions.
#include <array>
#include <optional>
#include <span>

#include "engine/Math.h"

namespace rules {

// Four world corners in the order a rect transform gives them: bottom-left, top-left, top-right,
// bottom-right.
using RectCorners = std::array<engine::Vector3, 4>;

// Strictly positive overlap of two axis-aligned hit areas; shared edges do not overlap.
bool IsRectTransformOverlap(const RectCorners& first, const RectCorners& second);

struct CoverTile {
  int layer = 1;            // 1-based from the bottom layer
  bool isPlatform = false;  // in the tray or flying: neither covered nor covering
  bool destroyed = false;   // the object is gone; skipped
  RectCorners tileMask{};
};

// The cover mark of tiles[index] after a "ChackOverlap": true = shown, false = hidden, nullopt =
// left as it is (top layer, or a tile in the tray).
std::optional<bool> ChackOverlap(std::span<const CoverTile> tiles, size_t index, int layerCount);

}  // namespace rules
