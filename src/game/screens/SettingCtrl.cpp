/*
 * Runs the settings screen. Opening it looks up the child widgets, hooks the click handlers and
 * then paints the switches and the version line, in that order, because hooking and painting both
 * work on the handles the lookup fills. The switches keep their state in the saved preferences and
 * not in the screen, so a click flips the stored value and repaints from it. The two document
 * buttons share one path that opens a file or, failing that, tells the player where it lies.
 */
#include "game/screens/SettingCtrl.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/UIFormName.h"
#include "game/screens/DocumentLinks.h"
#include "uiframework/ScreenFind.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/phone/PhoneModuieData.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<SettingCtrl>("SettingCtrl"); });

constexpr const char* kName = "SettingCtrl";

// The stored flag is inverted: 0 draws the on picture and any other value the off picture.
void ShowSwitch(engine::Image* image, const char* key) {
  if (!image) return;
  const bool on = Preferences::GetInt(key) == 0;
  image->set_sprite(ResManager::ResSprite(on ? SettingCtrl::kSwitchOn : SettingCtrl::kSwitchOff, SettingCtrl::kAtlas));
}

}  // namespace

void SettingCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListenner();
  ShowMSType();
}

void SettingCtrl::Find() {
  engine::Transform* root = transform();
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  musicImage = screens::FindAs<engine::Image>(root, "Bg/MusicRoot/music", kName);
  soundImage = screens::FindAs<engine::Image>(root, "Bg/SoundRoot/sound", kName);
  PrIvacyBtn = screens::FindAs<engine::GameObject>(root, "Bg/PrIvacyBtn", kName);
  EulaBtn = screens::FindAs<engine::GameObject>(root, "Bg/Eula", kName);
  Version = screens::FindAs<engine::Text>(root, "Bg/Version", kName);
}

// One list of buttons and handlers serves both directions, so a button added to it is hooked on
// opening and released on closing without a second list to keep in step.
void SettingCtrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &SettingCtrl::CloseBtnOnclicke));
  // The handler sits on the picture's game object, which can only be asked for when the picture
  // was found; a null passed on is skipped by the lambda.
  hook(musicImage ? musicImage->gameObject() : nullptr, UIVoidPointerEvent::Bind(this, &SettingCtrl::MusicBtnOnclicke));
  hook(soundImage ? soundImage->gameObject() : nullptr, UIVoidPointerEvent::Bind(this, &SettingCtrl::SoundBtnOnclicke));
  hook(PrIvacyBtn.get(), UIVoidPointerEvent::Bind(this, &SettingCtrl::PrIvacyBtnOnclicke));
  hook(EulaBtn.get(), UIVoidPointerEvent::Bind(this, &SettingCtrl::EulaBtnOnclicke));
}

void SettingCtrl::AddListenner() { Hook(true); }

void SettingCtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void SettingCtrl::ShowMSType() {
  ShowSwitch(musicImage.get(), KeyName::MusicOnOff);
  ShowSwitch(soundImage.get(), KeyName::SoundOnOff);
  // The phone page's volume follows the sound switch, not the music one: a stored 0 gives 1,
  // anything else 0. It is set before the version check, so a missing label does not keep it from
  // being updated.
  PhoneModuieData::Instance().phoneMusicVolume = Preferences::GetInt(KeyName::SoundOnOff) == 0 ? 1.f : 0.f;
  if (!Version) return;
  const std::string format = ResManager::GetTolvarinStringById(TextKeys::TextId::Version, Version.get(), 0);
  // The version name the player can compare with anything else the game shows (the debug
  // overlay, the store); the host's bare build number told players "Version 1". A table row that
  // lost its placeholder still shows its words rather than nothing.
  std::string version = SuperDataSdk::AppVersionName();
  if (version.empty()) version = engine::Application::version;
  Version->set_text(engine::TryFormat(format, version).value_or(format));
}

void SettingCtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_Setting);
}

void SettingCtrl::MusicBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  const int was = Preferences::GetInt(KeyName::MusicOnOff);
  Preferences::SetInt(KeyName::MusicOnOff, was == 0 ? 1 : 0);
  // The test reads the value from before the click, so it is the reverse of the one in ShowSwitch:
  // a stored 1 (off) has just become 0 (on), and the volume goes to 1.
  AudioManager::Instance().ChangVolumeBGM(was != 0 ? 1.f : 0.f);
  ShowMSType();
}

void SettingCtrl::SoundBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  const int was = Preferences::GetInt(KeyName::SoundOnOff);
  Preferences::SetInt(KeyName::SoundOnOff, was == 0 ? 1 : 0);
  // Besides redrawing the switch, this carries the new value into the phone page's volume, so it
  // must come after the preference is written.
  ShowMSType();
}

void SettingCtrl::OpenDocument(const char* key) {
  const DocumentLinks::Outcome out = DocumentLinks::OpenDocument(key);
  // With no path to report there is nothing useful to tell the player, so no toast appears.
  if (out.opened || out.where.empty()) return;
  // No opener started (no desktop, or none installed): the player can still read the file.
  const std::string format = ResManager::GetTolvarinStringById(TextKeys::TextId::DocumentOnDevice, nullptr, 0);
  // The path reads left to right even inside a right-to-left sentence.
  const std::string where = "\u2066" + out.where + "\u2069";
  // If the format cannot take the path, the bare path is shown, since the words without it would
  // not help the player find the file.
  ResManager::ToastShow(engine::TryFormat(format, where).value_or(where));
}

void SettingCtrl::PrIvacyBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  Log::Info("隐私协议点击");
  OpenDocument(DocumentLinks::kPrivacyKey);
}

void SettingCtrl::EulaBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  Log::Info("用户协议点击");
  OpenDocument(DocumentLinks::kAgreementKey);
}
