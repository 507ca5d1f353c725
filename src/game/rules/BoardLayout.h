#pragma once
// Where a level's tiles stand on the 750 x 1334 play screen, and the authoring rules a shipped
// level file keeps. The play screen's template is laid out to these numbers:
//   - "Bg" fills the canvas; positions here are in its units with (0,0) at the centre, y up.
//   - "Bg/LayerRoots" is centred in "Bg"; the board root, layers and holders are centred too, so a
//     tile's centre is RootP[0] + RootItemP[0] + x, -28 + RootP[1] + RootItemP[1] + y.
//   - A tile ("prefab/Item") is kTileWidth x kTileHeight; its "tileMask" hit area is
//     kTileMaskWidth x kTileMaskHeight around the same centre.
//   - The top bar ends at kTopBarBottom, the tray starts at kTrayTop; the board area lies between.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/rules/CoverRules.h"
#include "game/rules/LevelConfig.h"

namespace rules {

struct BoardLayout {
  static constexpr float kReferenceWidth = 750;
  static constexpr float kReferenceHeight = 1334;
  static constexpr float kTileWidth = 92;
  static constexpr float kTileHeight = 100;
  static constexpr float kTileMaskWidth = 84;
  static constexpr float kTileMaskHeight = 92;
  static constexpr float kLayerRootsY = -28;  // the layer container's fixed anchored y
  static constexpr float kTopBarBottom = 407;
  static constexpr float kTrayTop = -367;
  // The rectangle every tile picture stays inside.
  static constexpr float kBoardLeft = -360;
  static constexpr float kBoardRight = 360;
  static constexpr float kBoardBottom = -355;
  static constexpr float kBoardTop = 395;

  // Centre of a tile, in "Bg" units.
  static engine::Vector2 TileCentre(const LevelConfig& config, size_t layer, engine::Vector2 position);
  static RectCorners TileMaskCorners(engine::Vector2 centre);
  static RectCorners TilePictureCorners(engine::Vector2 centre);
};

// Authoring rules beyond what the game needs to build a board: no two tiles of a layer overlap,
// every tile lies inside the board area, and every layer above the first covers some tile below
// it. One text per problem; empty when the file keeps them all. Expects a config that passed
// ValidateLevelConfig.
std::vector<std::string> CheckLevelLayout(const LevelConfig& config);

}  // namespace rules
