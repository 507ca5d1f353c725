#pragma once
// The all-tasks overlay of a task level: the level clock stops, a panel drops in, and then every
// tile left on the board turns gold, one after the other, and is handed to the tray's pay-out. The
// overlay stays open, invisible, until the win screen replaces it.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "game/BaseUIForm.h"

class ItemCtrl;

class TaskCompleteCtrl : public BaseUIForm {
 public:
  static constexpr int kDropInMs = 800;
  static constexpr int kTurnGoldMs = 80;

  engine::Handle<engine::GameObject> Bg;
  engine::Handle<engine::Image> Mask;
  std::vector<engine::Handle<ItemCtrl>> ItemCtrlList;
  int index = 0;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void Show();
  void DoMove();
  void FindAllItem();
  void AllItemChangeGold();
  void AllItemFly();
};
