#pragma once
// The tray controller: a tapped tile's slot and flight, the loss test at each tap, the clearing of
// the first landed triple, the delayed win test, and the three props with the revive's RecallAll.
// A plain object made on first use and kept for the run.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/templates/Template.h"
#include "game/rules/TrayRules.h"

class ItemCtrl;
class PEmptyItemCtrl;

class PlatformCtrl {
 public:
  static PlatformCtrl& Instance();

  bool isAutoFilling = false;
  float flyTime = 0.3f;
  std::shared_ptr<engine::Template> PEmptyItemGo;
  int spwanGoldNumber = 0;
  std::vector<engine::Handle<ItemCtrl>> AllItemCtrlList;
  bool lastIsPhone = false;
  bool FailChackHadEliminate = false;
  int index = 0;
  int goldDestNumber = 0;

  static constexpr const char* kSlotTemplate = "prefab/PEmptyItem";

  void ItemFly(engine::GameObject* item, int id);
  int GetItemRootPos(int id) const;
  void FailChack();
  std::vector<engine::GameObject*> FailChackEliminate() const;
  std::vector<engine::GameObject*> EliminateList() const;
  void Eliminate();
  void AllGoldDestroyToSucce();
  void SuccessCall();

  // The gold pay-out that ends a task level (PlatformGoldPayout.cpp).
  void ScenceAllItemFly();
  void GoldFly(engine::GameObject* Item, int ItemId);
  void DestroyRemainingItem();

  void Recall();
  void AutoFill();
  void Rearrange();
  void RecallAll();

  // The tray's slots left to right, as the tray rules see them.
  std::vector<rules::TraySlot> Slots() const;
  std::vector<PEmptyItemCtrl*> SlotCtrls() const;
  // A spin triple is clearing and its lucky spin is about to open.
  bool SpinTripleClearing() const;

 private:
  PlatformCtrl() = default;
  void OpenGetItem(int type);
  // Sends a tile in the tray (landed or still flying) back to its board place.
  void FlyBack(engine::GameObject* item, PEmptyItemCtrl* slot, bool spendRecall);
  void Land(engine::Handle<engine::GameObject> item, engine::Handle<PEmptyItemCtrl> slot);
  int failDelayTimer_ = 0;
};
