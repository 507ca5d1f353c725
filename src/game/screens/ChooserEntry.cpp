#include "game/screens/ChooserEntry.h"

#include "engine/assets/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "uiframework/ScreenFind.h"

void ChooserEntry::Find() {
  engine::Transform* root = transform();
  BgBtn = screens::FindAs<engine::GameObject>(root, "BgBtn", EntryName());
  jieSuo = screens::FindAs<engine::Image>(root, "jieSuo", EntryName());
  xuanzhong = screens::FindAs<engine::GameObject>(root, "xuanzhong", EntryName());
  if (xuanzhong) xuanzhong->SetActive(false);
  weijiesuo = screens::FindAs<engine::GameObject>(root, "weijiesuo", EntryName());
}

void ChooserEntry::TakePlace(const std::string& namePrefix, const std::string& picturePrefix) {
  Index = transform()->GetSiblingIndex() + 1;
  gameObject()->set_name(namePrefix + std::to_string(Index));
  // A missing picture leaves the image empty; the store has already logged the miss.
  if (jieSuo) jieSuo->set_sprite(engine::Resources::Load<engine::Sprite>(picturePrefix + std::to_string(Index)));
}

void ChooserEntry::Clean() {
  RemoveListeners();
  engine::Object::Destroy(gameObject());
}

void ChooserEntry::OnDestroy() {
  // An entry torn down with its screen, without a Clean, must not stay on the bus.
  RemoveListeners();
  engine::MonoBehaviour::OnDestroy();
}
