#pragma once
// Sprites by atlas name and sprite name, from the atlas templates "Phone/UI/atl_<name in lower
// case>". An atlas stays loaded once found; the cache is keyed by the name exactly as given, so
// "Phone" and "phone" are two entries over one template.
#include <map>
#include <memory>
#include <string>

#include "assetsystem/CAsset.h"
#include "assetsystem/SpriteData.h"
#include "engine/Component.h"
#include "engine/Object.h"

class LoadSpriteHelper {
 public:
  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& atlName, const std::string& spriteName);

  struct Entry {
    std::shared_ptr<CAsset> task;  // keeps the template and its copy that holds the SpriteData
    engine::Handle<SpriteData> data;
  };
  static std::map<std::string, Entry>& spriteDates();
};

// Left from the atlas work: looks one sprite up when it starts.
class AtlasTest : public engine::MonoBehaviour {
 public:
  void OnStart() override { LoadSpriteHelper::LoadSprite("DAtu", "01.png"); }
};
