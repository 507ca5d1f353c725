#pragma once
// One board tile: shows its kind's picture, keeps its cover mark right against the tiles of higher
// layers, hands itself to the tray when tapped, and answers the props and the task and gold logic
// that reach it over the bus.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/Notification.h"

class ItemCtrl : public engine::MonoBehaviour {
 public:
  int ItemLayerTyp = 0;
  int ID = 0;
  engine::Vector3 SelPo{};
  engine::Handle<engine::GameObject> PosIndexGo;
  engine::Handle<engine::GameObject> LayerPerent;
  bool isPlatform = false;
  engine::Handle<engine::Image> ItemImage;
  engine::Handle<engine::GameObject> ItemImageMask;
  engine::Handle<engine::RectTransform> tileMask;
  bool hadChangeGold = false;

  void Init(int id, int type, engine::Vector3 selPo, engine::GameObject* posIndexGo, engine::GameObject* layerPerent);
  void Find();
  void AddListener();

  void ItemOnclicke(engine::PointerEventData& eventData);
  void AutoFillOnclicke();
  void ChackOverlap(Notification& notification);
  static bool IsRectTransformOverlap(const engine::RectTransform& rect1, const engine::RectTransform& rect2);
  void AutoFillAddList(Notification& notification);
  void AutoFillAllItemId(Notification& notification);
  void RearrangeRes(int id);
  void TaskTypeItems(Notification& notification);
  void BecomeGoldID(Notification& notification);
  void ChangeGoldSprite();
  void FlyGold();

  // The picture of a kind: ordinary kinds come from the level's picture group.
  static std::string SpritePath(int kind, int group);
  void SetSprite();
  void SetMask(bool shown);

  void OnDestroy() override;

  // Every change of who may cover whom (a tile leaving or rejoining the board) bumps this, so the
  // cover marks of one announcement share one snapshot of the board.
  static void BoardChanged() { ++s_boardVersion; }

 private:
  void Tap();
  void RemoveListener();
  bool listening_ = false;
  static inline unsigned long long s_boardVersion = 1;
};
