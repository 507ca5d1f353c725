#pragma once
// The prop-purchase screen: one prop of the kind the player ran out of, for a rewarded
// advertisement or for gold. The level clock stands still while it is open.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/BaseUIForm.h"

class GetItemCtrl : public BaseUIForm {
 public:
  int ItemType = 0;  // 1 Recall, 2 AutoFill, 3 Rearrange
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> watchBtn;
  engine::Handle<engine::GameObject> goldBtn;
  bool watching = false;
  engine::Handle<engine::Image> typeImage;

  static constexpr int kPropPrice = 100;
  static constexpr float kRewardDelay = 0.3f;

  // Opens the screen and offers the prop of `type`; the way the props reach this screen.
  static void OpenFor(int type);

  GetItemCtrl();
  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Init(int Type);

  void CloseBtnOnclicke(engine::PointerEventData& eventData);
  void watchBtnOnclicke(engine::PointerEventData& eventData);
  void goldBtnOnclicke(engine::PointerEventData& eventData);

  void Succes();

 private:
  void Hook(bool add);
};
