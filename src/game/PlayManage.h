#pragma once
// The level builder: turns the current level's file into layers, holders and tiles inside the
// play screen, flies the layers in, and decides win and loss.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/templates/Template.h"
#include "game/rules/ItemTypeRules.h"

class PlayCtrl;
class LayerMoveCtrl;

class PlayManage {
 public:
  static PlayManage& Instance();

  std::shared_ptr<engine::Template> PosIndex;
  std::shared_ptr<engine::Template> ItemPrefab;
  std::vector<int> ItemType;
  engine::Handle<PlayCtrl> playCtrl;
  engine::Handle<engine::GameObject> PlatformRoot;
  engine::Handle<engine::GameObject> PlatformGo;
  engine::Handle<engine::GameObject> LayerRootS;
  engine::Handle<engine::GameObject> LayerRoot;
  std::shared_ptr<engine::Template> Layer;
  std::map<int, std::vector<engine::Vector2>> LayersPos;
  std::map<int, std::vector<float>> LayersRootPos;
  std::vector<engine::Handle<LayerMoveCtrl>> layerMoveCtrls;
  int timeIndex = 0;

  // The shuffle's own seed; the game seeds it from the clock's millisecond, tests pin it.
  std::function<uint32_t()> shuffleSeed = [] { return rules::LocalTimeMillisecond(); };

  static constexpr const char* kPosIndexTemplate = "prefab/PosIndex";
  static constexpr const char* kItemTemplate = "prefab/Item";
  static constexpr const char* kLayerTemplate = "prefab/Layer";
  static constexpr int kTaskTilesDelayMs = 300;

  // False when the play screen is not open or the level has no usable file (then the home screen
  // is shown instead of a broken board).
  bool SpwanLeve();
  std::vector<int> GetItemType();
  void SpwanAllLayerItem(const engine::Template& item, const std::vector<int>& disruptedArray);
  static std::vector<engine::Vector2> LayerItemPosSort(const std::vector<std::vector<float>>& positions, int index);
  void DestroyAllItem();
  void LayerMoveRange();

  bool SuccessChack() const;
  void Success();
  void Fail(int allowance);

 private:
  PlayManage() = default;
  bool FindRoots();
  void LevelFileMissing();
  // The 300 ms wait of the build before the task tiles register; a new build drops the old one.
  int buildTimer_ = 0;
};
