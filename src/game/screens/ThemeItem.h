#pragma once
// One theme of the chooser's theme list: its small picture, the lock with its unlock level and the
// chosen mark. A theme costs nothing; it opens once the player's level reaches its unlock level.
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"
#include "game/screens/ChooserEntry.h"

class ThemeItem : public ChooserEntry {
 public:
  engine::Handle<engine::Text> LevelText;
  int lockNeedLeve = 0;

  static constexpr const char* kPicturePrefix = "UI/themeMin/theme_";

  void Find() override;
  void AddListener() override;
  void Show() override;
  void ShowLocke();
  void ThemeItemSelectedNumD(Notification& notification);
  void BgBtnOnclicke(engine::PointerEventData& eventData);
  void UseSucces();

 protected:
  const char* EntryName() const override { return "ThemeItem"; }
  void RemoveListeners() override;
};
