/*
 * Answers pointer queries from a list of input images, optionally narrowed by a screen grid. The
 * start hook fills m_allItems and, in tile mode, puts each item into the tiles its bounding box
 * touches; Raycast then picks the mode, and Raycast2 tests the candidates and orders the hits by
 * depth. List and tiles share the same items, and an item's m_coord records which tiles hold it,
 * so it must leave its tiles before the coordinate changes. A moved image keeps its old tiles
 * until UpdateTiles or a refresh runs.
 */
#include "uiframework/VashkGraphicRaycaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Application.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/ScrollView.h"
#include "uiframework/CUIEventScript.h"
#include "uiframework/CUIUtility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<VashkGraphicRaycaster>("VashkGraphicRaycaster")
      .Property("ignoreReversedGraphics", &VashkGraphicRaycaster::ignoreReversedGraphics,
                &VashkGraphicRaycaster::set_ignoreReversedGraphics)
      .Field("ignoreScrollRect", &VashkGraphicRaycaster::ignoreScrollRect)
      .Enum("raycastMode", &VashkGraphicRaycaster::raycastMode, {{"Vanta", 0}, {"Vashk", 1}, {"Vashk_tile", 2}});
  // Game and Game_tile carry the values 1 and 2, the same as Vashk and Vashk_tile, so the base's
  // mode switch serves the twin unchanged.
  r.Register<GameGraphicRaycaster>("GameGraphicRaycaster")
      .Property("ignoreReversedGraphics", &GameGraphicRaycaster::ignoreReversedGraphics,
                &GameGraphicRaycaster::set_ignoreReversedGraphics)
      .Property("ignoreScrollRect", [](const GameGraphicRaycaster& g) { return g.ignoreScrollRect; },
                [](GameGraphicRaycaster& g, bool v) { g.ignoreScrollRect = v; })
      .EnumProperty("raycastMode", [](const GameGraphicRaycaster& g) { return g.raycastMode; },
                    [](GameGraphicRaycaster& g, VashkGraphicRaycaster::RaycastMode m) { g.raycastMode = m; },
                    {{"Vanta", 0}, {"Game", 1}, {"Game_tile", 2}});
});

// Keeps a tile index within 0 to 3. Integer tile sizes leave a rest: a width of 1366 gives tiles
// of 341, and pixel 1365 / 341 = 4 has to fall into the last column.
int Clamp3(int v) { return std::clamp(v, 0, VashkGraphicRaycaster::TileCount - 1); }
}  // namespace

std::shared_ptr<VashkGraphicRaycaster::Item> VashkGraphicRaycaster::Item::Create(engine::Image* image) {
  if (!image) return nullptr;
  auto item = std::make_shared<Item>();
  item->m_image = engine::Handle<engine::Image>(image);
  item->m_rectTransform = engine::Handle<engine::RectTransform>(image->rectTransform());
  return item;
}

void VashkGraphicRaycaster::Item::Raycast(std::vector<engine::Graphic*>& hits, engine::Vector2 pointerPosition,
                                          engine::Camera* eventCamera) const {
  // An image destroyed since the start is a miss, not a fault.
  engine::Image* img = m_image.get();
  engine::RectTransform* rt = m_rectTransform.get();
  // Enabled and active states are read at query time, so switching an image on or off needs no
  // refresh of the list.
  if (!img || !rt || !img->enabled() || !rt->gameObject()->activeInHierarchy()) return;
  if (engine::RectTransformUtility::RectangleContainsScreenPoint(rt, pointerPosition, eventCamera)) hits.push_back(img);
}

void VashkGraphicRaycaster::OnStart() { InitializeAllItems(); }

void VashkGraphicRaycaster::OnDestroy() {
  m_allItems.clear();
  m_RaycastResults.clear();
  m_tiles.reset();
}

void VashkGraphicRaycaster::InitializeAllItems() {
  if (InOwnMode()) {
    m_allItems.clear();
    for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(true))
      if (IsGameObjectHandleInput(img->gameObject()))
        if (auto item = Item::Create(img)) m_allItems.push_back(item);
    if (InTileMode()) {
      // The grid comes first: without its tile sizes CalcItemCoord returns an invalid coordinate,
      // and AddToTileList would skip the item.
      InitTiles();
      for (auto& item : m_allItems) {
        CalcItemCoord(item->m_coord, *item);
        AddToTileList(item);
      }
    }
  }
  m_isInitialized = true;
}

bool VashkGraphicRaycaster::IsGameObjectHandleInput(engine::GameObject* go) const {
  if (!go) return false;
  if (go->GetComponent<CUIEventScript>()) return true;
  if (ignoreScrollRect) return false;
  return go->GetComponent<engine::ScrollView>() != nullptr;
}

void VashkGraphicRaycaster::InitTiles() {
  if (m_tiles) return;
  m_tiles = std::make_unique<std::array<Tile, 16>>();
  m_screenWidth = engine::Screen::width;
  m_screenHeight = engine::Screen::height;
  m_tileSizeX = m_screenWidth / TileCount;
  m_tileSizeY = m_screenHeight / TileCount;
}

const VashkGraphicRaycaster::Tile* VashkGraphicRaycaster::tile(int column, int row) const {
  if (!m_tiles || column < 0 || column >= TileCount || row < 0 || row >= TileCount) return nullptr;
  return &(*m_tiles)[static_cast<size_t>(column + TileCount * row)];
}

// Turns the four corners into a block of tiles through their screen bounding box, so a rotated
// image may claim tiles it does not touch; the exact test at query time sorts that out. On a 1920
// x 1080 screen tiles are 480 x 270: corners spanning x 400 to 1000 and y 300 to 500 give x = 0,
// numX = 3, y = 1, numY = 1, which are tiles 4, 5 and 6. An image off the screen is clamped into
// the edge tiles.
void VashkGraphicRaycaster::CalcItemCoord(Coord& coord, const Item& item) {
  engine::RectTransform* rt = item.m_rectTransform.get();
  if (!rt || m_tileSizeX <= 0 || m_tileSizeY <= 0) {
    coord = Coord::Invalid();
    return;
  }
  rt->GetWorldCorners(corners.data());
  engine::Camera* cam = eventCamera();
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (const engine::Vector3& c : corners) {
    engine::Vector2 s = CUIUtility::WorldToScreenPoint(cam, c);
    int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  coord.x = Clamp3(minX / m_tileSizeX);
  coord.numX = Clamp3(maxX / m_tileSizeX) - coord.x + 1;
  coord.y = Clamp3(minY / m_tileSizeY);
  coord.numY = Clamp3(maxY / m_tileSizeY) - coord.y + 1;
}

void VashkGraphicRaycaster::AddToTileList(const std::shared_ptr<Item>& item) {
  if (!m_tiles || item->m_coord.numX <= 0) return;
  const Coord& c = item->m_coord;
  for (int i = 0; i < c.numX; ++i)
    for (int j = 0; j < c.numY; ++j) (*m_tiles)[static_cast<size_t>((c.x + i) + TileCount * (c.y + j))].items.push_back(item);
}

// Uses the stored coordinate to find the tiles, so it must still be the one the item was added
// with. Resetting it at the end makes a second removal do nothing.
void VashkGraphicRaycaster::RemoveFromTileList(const std::shared_ptr<Item>& item) {
  Coord& c = item->m_coord;
  if (c.x < 0 || c.y < 0 || !m_tiles) return;
  for (int i = 0; i < c.numX; ++i)
    for (int j = 0; j < c.numY; ++j) {
      auto& list = (*m_tiles)[static_cast<size_t>((c.x + i) + TileCount * (c.y + j))].items;
      auto it = std::find(list.begin(), list.end(), item);
      if (it != list.end()) list.erase(it);
    }
  c = Coord::Invalid();
}

void VashkGraphicRaycaster::UpdateTiles() {
  if (!InTileMode()) return;
  for (auto& item : m_allItems) {
    Coord fresh;
    CalcItemCoord(fresh, *item);
    // An item still covering the same tiles is left alone, which spares the search through the
    // tile lists.
    if (fresh.Equals(item->m_coord)) continue;
    RemoveFromTileList(item);
    item->m_coord = fresh;
    AddToTileList(item);
  }
}

// Looks at the object's own image and not at its children, unlike RefreshGameObject. The object
// must still count as an input object at this moment, or its item stays in the list.
void VashkGraphicRaycaster::RemoveGameObject(engine::GameObject* go) {
  if (!go) return;
  engine::Image* img = go->GetComponent<engine::Image>();
  if (img && IsGameObjectHandleInput(go)) RemoveItem(img);
}

void VashkGraphicRaycaster::RemoveItem(engine::Image* image) {
  if (!image) return;
  engine::Handle<engine::Image> h(image);
  for (size_t i = 0; i < m_allItems.size(); ++i) {
    if (m_allItems[i]->m_image == h) {
      if (InTileMode()) RemoveFromTileList(m_allItems[i]);
      m_allItems.erase(m_allItems.begin() + static_cast<long>(i));
      return;
    }
  }
}

void VashkGraphicRaycaster::RefreshGameObject(engine::GameObject* go) {
  if (!go || !InOwnMode()) return;
  for (engine::Image* img : go->GetComponentsInChildren<engine::Image>(true))
    if (IsGameObjectHandleInput(img->gameObject())) RefreshItem(img);
}

void VashkGraphicRaycaster::RefreshItem(engine::Image* image) {
  if (!image) return;
  engine::Handle<engine::Image> h(image);
  std::shared_ptr<Item> item;
  for (auto& it : m_allItems)
    if (it->m_image == h) item = it;
  if (item) {
    // Without tiles nothing stored depends on the image's position, so a listed item needs no
    // update.
    if (!InTileMode()) return;
    RemoveFromTileList(item);
  } else {
    item = Item::Create(image);
    m_allItems.push_back(item);
  }
  if (InTileMode()) {
    // Before the start there is no grid yet; the start hook collects every image anyway.
    if (!m_tiles) return;
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
  }
}

void VashkGraphicRaycaster::Raycast(engine::PointerEventData& e, std::vector<engine::RaycastResult>& results) {
  switch (raycastMode) {
    case RaycastMode::Vashk: Raycast2(e, results, false); break;
    case RaycastMode::Vashk_tile: Raycast2(e, results, true); break;
    case RaycastMode::Vanta: GraphicRaycaster::Raycast(e, results); break;
    default: break;
  }
}

void VashkGraphicRaycaster::Raycast2(engine::PointerEventData& e, std::vector<engine::RaycastResult>& results,
                                     bool useTiles) {
  engine::Canvas* c = canvas();
  if (!c) return;
  engine::Camera* cam = eventCamera();
  engine::Vector2 p = e.position;
  engine::Vector2 vp;
  if (!cam) {
    vp = {p.x / static_cast<float>(engine::Screen::width), p.y / static_cast<float>(engine::Screen::height)};
  } else {
    engine::Vector3 v = cam->ScreenToViewportPoint({p.x, p.y, 0});
    vp = {v.x, v.y};
  }
  // Both bounds are let in, so a pointer at x = 1920 on a 1920-wide screen passes here and is
  // clamped into the last column below.
  if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
  m_RaycastResults.clear();
  const std::vector<std::shared_ptr<Item>>* candidates = &m_allItems;
  // Without a usable grid, for example when tile mode is chosen after the start, the query falls
  // back to the full list.
  if (useTiles && m_tiles && m_tileSizeX > 0 && m_tileSizeY > 0) {
    int col = Clamp3(static_cast<int>(p.x) / m_tileSizeX);
    int row = Clamp3(static_cast<int>(p.y) / m_tileSizeY);
    candidates = &(*m_tiles)[static_cast<size_t>(col + TileCount * row)].items;
  }
  for (auto& item : *candidates) item->Raycast(m_RaycastResults, p, cam);
  // Greatest depth first; images of equal depth keep their order in the candidate list.
  std::stable_sort(m_RaycastResults.begin(), m_RaycastResults.end(),
                   [](engine::Graphic* a, engine::Graphic* b) { return a->depth() > b->depth(); });
  AppendResults(m_RaycastResults, e, results, std::numeric_limits<float>::max());
  m_RaycastResults.clear();
}

// Rebuilds the grid after a change of screen size and returns at once while the size is the same.
// InitTiles cannot do this, since it leaves an existing grid alone.
void GameGraphicRaycaster::UpdateTiles_Editor() {
  if (engine::Screen::width == m_screenWidth && engine::Screen::height == m_screenHeight) return;
  if (!m_tiles || !InTileMode()) return;
  m_screenWidth = engine::Screen::width;
  m_screenHeight = engine::Screen::height;
  m_tileSizeX = m_screenWidth / TileCount;
  m_tileSizeY = m_screenHeight / TileCount;
  // Emptying the whole grid first is what allows the coordinates to be overwritten below without
  // RemoveFromTileList.
  for (auto& t : *m_tiles) t.items.clear();
  for (auto& item : m_allItems) {
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
  }
}
