/*
 * Declares a form whose widgets are found by path on each opening and kept as handles, which the
 * painting code checks before use. The switch state lives in the preferences, so repainting can be
 * repeated at will.
 */
#pragma once
// The settings screen: the music and sound switches, the app's version line, and the privacy
// policy and user agreement documents.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class SettingCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::Image> musicImage;
  engine::Handle<engine::Image> soundImage;
  engine::Handle<engine::GameObject> PrIvacyBtn;
  engine::Handle<engine::GameObject> EulaBtn;
  engine::Handle<engine::Text> Version;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListenner();
  // Repaints only: it neither looks up widgets nor hooks handlers, so Find must have filled the
  // handles first.
  void Show() { ShowMSType(); }
  void ShowMSType();

  void CloseBtnOnclicke(engine::PointerEventData& eventData);
  void MusicBtnOnclicke(engine::PointerEventData& eventData);
  void SoundBtnOnclicke(engine::PointerEventData& eventData);
  void PrIvacyBtnOnclicke(engine::PointerEventData& eventData);
  void EulaBtnOnclicke(engine::PointerEventData& eventData);

  static constexpr const char* kSwitchOn = "settingbutton_on";
  static constexpr const char* kSwitchOff = "settingbutton_off";
  // Both switch pictures are fetched from this one atlas.
  static constexpr const char* kAtlas = "Setting";

 private:
  void Hook(bool add);
  void OpenDocument(const char* key);
};
