/*
 * Computes where tiles stand from a level's nested offsets and tests a whole level against the
 * authoring rules. TileCentre adds up the offsets, and the corner functions build rectangles
 * around that centre in the order IsRectTransformOverlap expects. CheckLevelLayout collects both
 * rectangles of each tile, pictures for the look and masks for covering, and gathers all problems
 * instead of stopping at the first.
 */
#include "game/rules/BoardLayout.h"

namespace rules {

namespace {
RectCorners Corners(engine::Vector2 c, float w, float h) {
  float l = c.x - w / 2, r = c.x + w / 2, b = c.y - h / 2, t = c.y + h / 2;
  return {engine::Vector3{l, b, 0}, engine::Vector3{l, t, 0}, engine::Vector3{r, t, 0}, engine::Vector3{r, b, 0}};
}
}  // namespace

engine::Vector2 BoardLayout::TileCentre(const LevelConfig& config, size_t layer, engine::Vector2 position) {
  const auto& root = config.levelPos.at(layer).RootItemP;
  return {config.RootP.at(0) + root.at(0) + position.x, kLayerRootsY + config.RootP.at(1) + root.at(1) + position.y};
}

RectCorners BoardLayout::TileMaskCorners(engine::Vector2 centre) { return Corners(centre, kTileMaskWidth, kTileMaskHeight); }

RectCorners BoardLayout::TilePictureCorners(engine::Vector2 centre) { return Corners(centre, kTileWidth, kTileHeight); }

std::vector<std::string> CheckLevelLayout(const LevelConfig& config) {
  std::vector<std::string> problems;
  std::vector<std::vector<RectCorners>> pictures(config.levelPos.size()), masks(config.levelPos.size());
  for (size_t k = 0; k < config.levelPos.size(); ++k) {
    for (size_t p = 0; p < config.levelPos[k].ItemsP.size(); ++p) {
      const auto& item = config.levelPos[k].ItemsP[p];
      auto c = BoardLayout::TileCentre(config, k, {item.at(0), item.at(1)});
      auto pic = BoardLayout::TilePictureCorners(c);
      std::string where = "layer " + std::to_string(k + 1) + " position " + std::to_string(p);
      // Touching the border is allowed. With a 92 x 100 picture, a centre may lie from -314 to 314
      // in x and from -305 to 345 in y.
      if (pic[0].x < BoardLayout::kBoardLeft || pic[2].x > BoardLayout::kBoardRight ||
          pic[0].y < BoardLayout::kBoardBottom || pic[2].y > BoardLayout::kBoardTop)
        problems.push_back(where + " leaves the board area");
      // Only earlier positions are stored so far, so each pair is compared once. Tiles exactly 92
      // apart in x share an edge and pass.
      for (size_t q = 0; q < pictures[k].size(); ++q)
        if (IsRectTransformOverlap(pic, pictures[k][q]))
          problems.push_back(where + " overlaps position " + std::to_string(q) + " of its own layer");
      pictures[k].push_back(pic);
      masks[k].push_back(BoardLayout::TileMaskCorners(c));
    }
  }
  for (size_t k = 1; k < masks.size(); ++k) {
    bool covers = false;
    // Masks are used here, as in play: two tiles 88 apart in x overlap as pictures but not as
    // masks, which are 84 wide.
    for (size_t below = 0; below < k && !covers; ++below)
      for (const auto& upper : masks[k])
        for (const auto& lower : masks[below])
          if (IsRectTransformOverlap(upper, lower)) covers = true;
    if (!covers) problems.push_back("layer " + std::to_string(k + 1) + " covers no tile below it");
  }
  return problems;
}

}  // namespace rules
