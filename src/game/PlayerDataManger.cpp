#include "game/PlayerDataManger.h"

#include "engine/prefs/PreferenceStore.h"
#include "framework/EventDispatcher.h"
#include "game/KeyName.h"

namespace {

using engine::Preferences;

void Announce(const char* eventName) { EventDispatcher::Dispatch(eventName, Notification()); }

void StoreInt(const char* key, int value, const char* eventName) {
  Preferences::SetInt(key, value);
  Announce(eventName);
}

}  // namespace

PlayerDataManger& PlayerDataManger::Instance() {
  static const std::unique_ptr<PlayerDataManger> instance = std::make_unique<PlayerDataManger>();
  return *instance;
}

int PlayerDataManger::GameLevel() const {
  if (Preferences::GetInt(KeyName::gameLevel) == 0) Preferences::SetInt(KeyName::gameLevel, 1);
  return Preferences::GetInt(KeyName::gameLevel, 1);
}
void PlayerDataManger::set_GameLevel(int value) { StoreInt(KeyName::gameLevel, value, KeyName::ShowLevel); }

int PlayerDataManger::RecallNumber() const { return Preferences::GetInt(KeyName::RecallNumber); }
void PlayerDataManger::set_RecallNumber(int value) { StoreInt(KeyName::RecallNumber, value, KeyName::RecallChange); }

int PlayerDataManger::AutoFillNumber() const { return Preferences::GetInt(KeyName::AutoFillNumber); }
void PlayerDataManger::set_AutoFillNumber(int value) {
  StoreInt(KeyName::AutoFillNumber, value, KeyName::AutoFillChange);
}

int PlayerDataManger::RearrangeNumber() const { return Preferences::GetInt(KeyName::RearrangeNumber); }
void PlayerDataManger::set_RearrangeNumber(int value) {
  StoreInt(KeyName::RearrangeNumber, value, KeyName::RearrangeChange);
}

int PlayerDataManger::GoldNumber() const { return Preferences::GetInt(KeyName::GoldNumber); }
void PlayerDataManger::set_GoldNumber(int value) { StoreInt(KeyName::GoldNumber, value, KeyName::GoldNumberChange); }

float PlayerDataManger::MoneyNumber() const { return Preferences::GetFloat(KeyName::MoneyNumber); }
void PlayerDataManger::set_MoneyNumber(float value) {
  Preferences::SetFloat(KeyName::MoneyNumber, value);
  Announce(KeyName::MoneyNumberChange);
}

int PlayerDataManger::SceneItemSelectedNum() const { return Preferences::GetInt(KeyName::sceneItemSelectedNum); }
void PlayerDataManger::set_SceneItemSelectedNum(int value) {
  StoreInt(KeyName::sceneItemSelectedNum, value, KeyName::ShowHomeBg);
}

int PlayerDataManger::ThemeItemSelectedNum() const { return Preferences::GetInt(KeyName::ThemeItemSelectedNum); }
void PlayerDataManger::set_ThemeItemSelectedNum(int value) {
  StoreInt(KeyName::ThemeItemSelectedNum, value, KeyName::ThemeItemSelectedNumChange);
}
