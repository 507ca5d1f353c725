/*
 * Binds a sign-in cell's image and label and picks its sprite by comparing its position with the
 * saved number of signed days. Find has to run before ShowType, which skips the parts it has no
 * handle for.
 */
#include "rewards/phone/PhoneSignItem.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PhoneSignItem>("PhoneSignItem"); });
}  // namespace

void PhoneSignItem::Init(PhoneModuieCtrl* page, int i) {
  index = i;
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  Find();
}

void PhoneSignItem::Find() {
  ItemSprite = gameObject()->GetComponent<engine::Image>();
  engine::Transform* t = transform()->Find("Text");
  myText = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void PhoneSignItem::ShowType() {
  const int signedDays = engine::Preferences::GetInt(KeyNameSaverData::HadSignDay);
  // With 3 days signed, last is 2: cells 0 and 1 take pian2, cell 2 takes pian1 and later ones
  // pianGet. With none signed it stays 0, so the first cell takes pian1 as it does after one day.
  const int last = signedDays != 0 ? signedDays - 1 : 0;
  if (ItemSprite) {
    if (index == last) ItemSprite->set_sprite(ResManager::LoadSprit("Phone", "pian1"));
    else if (index < last) ItemSprite->set_sprite(ResManager::LoadSprit("Phone", "pian2"));
    else ItemSprite->set_sprite(engine::ResourceStore::Get().LoadSprite("UI/pianGet"));
  }
  if (myText) myText->set_text(std::to_string(index + 1));
}
