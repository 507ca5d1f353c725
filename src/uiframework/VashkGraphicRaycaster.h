#pragma once
// The forms' own raycaster. Besides the stock hit test (mode Vanta) it can test only a list of
// input images collected at start (Vashk), or that list sorted into a 4 x 4 grid of screen tiles
// so a query looks only at the images overlapping the pointer's tile (Vashk_tile). An input image
// is one whose own object carries a CUIEventScript (or a scroll view, with ignoreScrollRect off).
#include <array>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

class VashkGraphicRaycaster : public engine::GraphicRaycaster {
 public:
  static constexpr int TileCount = 4;
  enum class RaycastMode : int { Vanta = 0, Vashk = 1, Vashk_tile = 2 };

  struct Coord {
    int x = -1, y = -1, numX = 0, numY = 0;
    static Coord Invalid() { return {}; }
    bool IsValid() const { return x >= 0 && y >= 0; }
    bool Equals(const Coord& r) const { return x == r.x && y == r.y && numX == r.numX && numY == r.numY; }
  };
  struct Item {
    engine::Handle<engine::Image> m_image;
    engine::Handle<engine::RectTransform> m_rectTransform;
    Coord m_coord;
    static std::shared_ptr<Item> Create(engine::Image* image);
    void Raycast(std::vector<engine::Graphic*>& hits, engine::Vector2 pointerPosition, engine::Camera* eventCamera) const;
  };
  struct Tile {
    std::vector<std::shared_ptr<Item>> items;
  };

  bool ignoreScrollRect = true;
  bool tilesDirty = false;
  RaycastMode raycastMode = RaycastMode::Vashk;

  void OnStart() override;
  void OnDestroy() override;
  void Raycast(engine::PointerEventData& e, std::vector<engine::RaycastResult>& results) override;
  void Raycast2(engine::PointerEventData& e, std::vector<engine::RaycastResult>& results, bool useTiles);

  bool IsInitialized() const { return m_isInitialized; }
  bool IsUseVashkMode() const { return raycastMode == RaycastMode::Vashk || raycastMode == RaycastMode::Vashk_tile; }
  void InitTiles();
  void UpdateTiles();
  void RemoveGameObject(engine::GameObject* go);
  void RemoveItem(engine::Image* image);
  void RefreshGameObject(engine::GameObject* go);
  void RefreshItem(engine::Image* image);
  bool IsGameObjectHandleInput(engine::GameObject* go) const;

  // For tests and tools: the grid as built.
  const std::vector<std::shared_ptr<Item>>& items() const { return m_allItems; }
  const Tile* tile(int column, int row) const;
  int tileSizeX() const { return m_tileSizeX; }
  int tileSizeY() const { return m_tileSizeY; }

 protected:
  bool TileMode() const { return raycastMode == RaycastMode::Vashk_tile; }
  void InitializeAllItems();
  void CalcItemCoord(Coord& coord, const Item& item);
  void AddToTileList(const std::shared_ptr<Item>& item);
  void RemoveFromTileList(const std::shared_ptr<Item>& item);
  // The tile-mode check, which the twin answers with its own mode names.
  virtual bool InTileMode() const { return TileMode(); }
  virtual bool InOwnMode() const { return IsUseVashkMode(); }

  std::vector<std::shared_ptr<Item>> m_allItems;
  std::unique_ptr<std::array<Tile, 16>> m_tiles;
  int m_tileSizeX = 0, m_tileSizeY = 0;
  int m_screenWidth = 0, m_screenHeight = 0;
  std::array<engine::Vector3, 4> corners{};
  bool m_isInitialized = false;
  std::vector<engine::Graphic*> m_RaycastResults;  // scratch of one query, never kept across frames
};

// The self-contained twin that re-tiles by itself when the screen size changes. Its modes carry
// their own names (Game, Game_tile) in templates.
class GameGraphicRaycaster : public VashkGraphicRaycaster {
 public:
  int raycast_mask = 4;
  void OnUpdate() override { UpdateTiles_Editor(); }

 private:
  void UpdateTiles_Editor();
};
