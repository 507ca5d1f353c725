#pragma once
// One theme of the chooser's theme list: its small picture, the lock with its unlock level and the
// chosen mark. A theme costs nothing; it opens once the player's level reaches its unlock level.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"

class ThemeItem : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::GameObject> BgBtn;
  engine::Handle<engine::Image> jieSuo;
  engine::Handle<engine::GameObject> xuanzhong;
  engine::Handle<engine::GameObject> weijiesuo;
  engine::Handle<engine::Text> LevelText;
  int lockNeedLeve = 0;
  bool unlock = false;
  int Index = 0;

  static constexpr const char* kPicturePrefix = "UI/themeMin/theme_";

  void Init();
  void Find();
  void AddListener();
  void Show();
  void ShowLocke();
  void ThemeItemSelectedNumD(Notification& notification);
  void BgBtnOnclicke(engine::PointerEventData& eventData);
  void UseSucces();
  void Clean();
  void OnDestroy() override;

 private:
  void RemoveListeners();
};
