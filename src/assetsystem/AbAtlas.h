#pragma once
// An atlas component with a sprite list (archive atlases and "UI/Atlas/" templates), and the
// record of a sprite's size, pivot and texture corners.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"

namespace AB {

struct UVDetail {
  std::string Name;
  engine::Vector2 uvTL, uvTR, uvBL, uvBR;
  bool rotate = false;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  // None for no sprite.
  static std::optional<UVDetail> Create(const std::shared_ptr<engine::Sprite>& spt);
};

class AbAtlas : public engine::MonoBehaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> spriteSheet;

  // Logs "找不到图片:" on a miss.
  std::shared_ptr<engine::Sprite> operator[](const std::string& sheetName);
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& sheetName);
  void SetSprite(engine::Image* uiImage, const std::string& spriteName, bool applyMaterial, bool NativeSize);
  // A miss clears the renderer's sprite, with the indexer's line.
  void SetSprite(engine::SpriteRenderer* sptRenderer, const std::string& sptName, bool applyMaterial);
  std::optional<UVDetail> GetUV(const std::string& atlasName) { return UVDetail::Create((*this)[atlasName]); }
  void Release() {}

 private:
  std::optional<std::map<std::string, std::shared_ptr<engine::Sprite>>> mSheetDict;
};

}  // namespace AB

namespace GameCore {
using UVDetail = AB::UVDetail;
}
