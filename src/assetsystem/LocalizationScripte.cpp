/*
 * Fills texts and images with localised content when their components start. The two text
 * components ask ResManager, one by string key and one by number, while the image component picks
 * a sprite from the language atlas. An unset key or an ID of 0 or less leaves the template's
 * content alone.
 */
#include "assetsystem/LocalizationScripte.h"

#include <algorithm>
#include <array>

#include "assetsystem/ResManager.h"
#include "engine/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LOG.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<LocalizationScripte>("LocalizationScripte").Field("KeyStr", &LocalizationScripte::KeyStr);
  r.Register<LocalizationTextById>("LocalizationTextById").Field("ID", &LocalizationTextById::ID);
  r.Register<LocalizationImageByKey>("LocalizationImageByKey").Field("KeyName", &LocalizationImageByKey::KeyName);
});

constexpr std::array<std::string_view, 13> kScriptKeys = {
    "phone_page_title",          "phone_page_title_gift",        "phone_task_get_done",
    "phone_spin_pop_get",        "phone_spin_pop_nobody_title",  "phone_spin_pop_nobody_tips",
    "phone_spin_pop_nobody_button", "phone_mygift_redeem_pop_title", "phone_mygift_redeem_pop_1",
    "phone_mygift_redeem_pop_2", "phone_mygift_redeem_pop_3",    "game_failpage_adbutton",
    "phone_spin_run_button",
};
}  // namespace

std::string LocalizationScripte::GetString() const {
  // A key outside the list gives "", and OnStart writes that too, so such a key blanks the text. A
  // new key has to be added to kScriptKeys to show.
  if (std::find(kScriptKeys.begin(), kScriptKeys.end(), KeyStr) == kScriptKeys.end()) return "";
  return ResManager::GetTextById(KeyStr);
}

void LocalizationScripte::OnStart() {
  if (KeyStr.empty()) return;
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->set_text(GetString());
}

void LocalizationTextById::OnStart() {
  if (ID <= 0) return;
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->set_text(ResManager::GetTolvarinStringById(ID, text, 1));
}

void LocalizationImageByKey::OnStart() {
  if (KeyName.empty()) return;
  // The sprite name carries the language: KeyName "title" with language "en" looks for "title_en".
  const std::string name = KeyName + "_" + ResManager::CurrentLanguage();
  engine::ResourceStore& store = engine::ResourceStore::Get();
  // A missing atlas is not loaded at all and ends in the same logged error as a missing sprite,
  // with the image unchanged.
  auto atlas = store.Exists("Atlas/Language", {".png"}) ? store.LoadAtlas("Atlas/Language") : nullptr;
  auto sprite = atlas ? atlas->GetSprite(name) : nullptr;
  if (!sprite) {
    Log::Error("==图集中没有这个图片 = " + name);
    return;
  }
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    image->set_sprite(sprite);
    // Resizes the image to the new sprite, as sprites may differ in size between languages.
    image->SetNativeSize();
  }
}
