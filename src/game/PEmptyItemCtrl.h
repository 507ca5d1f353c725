#pragma once
// One place of the tray. It exists from the tap on; its tile becomes its only child when it lands.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Layout.h"

class PEmptyItemCtrl : public engine::MonoBehaviour {
 public:
  bool needDstroy = false;
  int itemID = 0;
  engine::Vector3 targPos{};
  int ID = 0;
  // The tile on its way here, so the revive can call it back before it lands.
  engine::Handle<engine::GameObject> flyingItem;

  void DestroyMySelf(int id, bool isSpecialID, engine::Vector3 targPos, bool lastIsPhone);
  void DsetroyOn(engine::GameObject* item, engine::HorizontalLayoutGroup* layout);
  void SpwanButter();

  // The landed tile, or null while it flies.
  engine::GameObject* LandedItem() const;
};
