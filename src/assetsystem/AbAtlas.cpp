/*
 * Finds an atlas's sprites by name, sets them on images and renderers, and records a sprite's
 * size, pivot and texture corners. The indexer and both SetSprite overloads go through GetSprite,
 * which builds its name index from spriteSheet at the first lookup.
 */
#include "assetsystem/AbAtlas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"

namespace AB {

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<AbAtlas>("AbAtlas").Field("spriteSheet", &AbAtlas::spriteSheet);
});

// Turns a value into whole thousandths, cut toward zero: 0.5 becomes 500.
int32_t Milli(float v) { return static_cast<int32_t>(v * 1000.0f); }
}  // namespace

std::optional<UVDetail> UVDetail::Create(const std::shared_ptr<engine::Sprite>& spt) {
  if (!spt) return std::nullopt;
  UVDetail d;
  d.Name = spt->name;
  d.width = Milli(spt->rect.width);
  d.height = Milli(spt->rect.height);
  d.x = Milli(spt->pivot.x);
  d.y = Milli(spt->pivot.y);
  // The sprite's texture coordinates are the corners of its rect within the texture.
  float tw = spt->texture ? static_cast<float>(std::max(1, spt->texture->width())) : 1.f;
  // Without a texture the divisor is 1, so the corners stay in rect units; a texture size of 0 is
  // raised to 1 to avoid dividing by zero.
  float th = spt->texture ? static_cast<float>(std::max(1, spt->texture->height())) : 1.f;
  const float uv[4][2] = {{spt->rect.x / tw, spt->rect.y / th},
                          {(spt->rect.x + spt->rect.width) / tw, spt->rect.y / th},
                          {spt->rect.x / tw, (spt->rect.y + spt->rect.height) / th},
                          {(spt->rect.x + spt->rect.width) / tw, (spt->rect.y + spt->rect.height) / th}};
  // Taking the smallest and largest values names the corners correctly whatever their order. A 64
  // by 32 rect at (0, 32) in a 128 by 128 texture gives uvBL (0, 0.25) and uvTR (0.5, 0.5).
  float minX = uv[0][0], maxX = uv[0][0], minY = uv[0][1], maxY = uv[0][1];
  for (const auto& p : uv) {
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  }
  d.uvBL = {minX, minY};
  d.uvBR = {maxX, minY};
  d.uvTL = {minX, maxY};
  d.uvTR = {maxX, maxY};
  return d;
}

std::shared_ptr<engine::Sprite> AbAtlas::GetSprite(const std::string& sheetName) {
  // The index is built once, even for an empty sheet; changes made to spriteSheet afterwards are
  // not seen by lookups.
  if (!mSheetDict) {
    mSheetDict.emplace();
    for (const auto& s : spriteSheet) {
      if (!s) {
        LOG::Error("图集里有sprite丢失，请更新：" + gameObject()->name());
        continue;
      }
      // emplace keeps the first sprite when two share a name.
      mSheetDict->emplace(s->name, s);
    }
  }
  auto it = mSheetDict->find(sheetName);
  return it == mSheetDict->end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> AbAtlas::operator[](const std::string& sheetName) {
  auto s = GetSprite(sheetName);
  if (!s) LOG::Error("找不到图片:" + sheetName + ",图集:" + gameObject()->name());
  return s;
}

void AbAtlas::SetSprite(engine::Image* uiImage, const std::string& spriteName, bool, bool NativeSize) {
  if (!uiImage) return;
  // A miss is logged by the indexer and then sets a null sprite on the image.
  uiImage->set_sprite((*this)[spriteName]);
  if (NativeSize) uiImage->SetNativeSize();
}

void AbAtlas::SetSprite(engine::SpriteRenderer* sptRenderer, const std::string& sptName, bool) {
  if (!sptRenderer) return;
  sptRenderer->set_sprite((*this)[sptName]);
}

}  // namespace AB
