#pragma once
// One scene of the chooser's scene list: its small picture, the owned or price label, the lock
// and the chosen mark. Scene 1 is free; any other is bought once with gold through the confirm
// dialog, then chosen with a tap.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"
#include "game/screens/ChooserEntry.h"

class SceneItem : public ChooserEntry {
 public:
  engine::Handle<engine::GameObject> showBg;
  engine::Handle<engine::Text> showBgText;
  engine::Handle<engine::GameObject> goldBg;
  engine::Handle<engine::Text> goldBgText;
  int lockGoldNumber = 0;

  static constexpr const char* kPicturePrefix = "UI/sceneMin/Scene_";

  void Find() override;
  void AddListener() override;
  void Show() override;
  void ShowType();
  void SceneItemSelectedNum(Notification& notification);
  void BgBtnOnclicke(engine::PointerEventData& eventData);
  void UnlockSucces();

  // What a purchase leaves in the saved state: the scene owned and chosen. Kept apart from the
  // entry so a purchase the player has paid for is recorded even when its entry is gone.
  static void RecordPurchase(int index);
  static bool Owned(int index);

 protected:
  const char* EntryName() const override { return "SceneItem"; }
  void RemoveListeners() override;
};
