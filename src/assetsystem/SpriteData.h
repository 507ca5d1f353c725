#pragma once
// The sprite list of an atlas template ("Phone/UI/atl_<name>"), found by sprite name. Sprites are
// named after their picture file with its ending ("deng1.png"), which is how screens ask for them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"

class SpriteData : public engine::MonoBehaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::map<std::string, int> Index;
  int indexS = 0;

  // Replaces the sprites. The name index stays as it was built: a lookup checks the position it
  // finds against the new list instead of reading past its end.
  void SetSP(std::vector<std::shared_ptr<engine::Sprite>> value) { sprites = std::move(value); }
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& spName);
};

// A template field of sprites by picture path ("Phone/UI/atl_phone/anniu2.png"): each sprite is the
// store's sprite of that picture, named with the file name and its ending.
struct AtlasSpriteRef {
  std::shared_ptr<engine::Sprite> sprite;
};
