/*
 * Decides which materials draw in grey and supplies grey colours and grey textures. GreyCopy looks
 * up a table shared by the whole process, keyed by texture id, and converts the pixels when there
 * is no entry or the source's version has moved on. The table is not locked, so callers must not
 * use it from several threads at once.
 */
#include "engine/assets/GreyTexture.h"

#include <cmath>
#include <unordered_map>

#include "engine/ui/Material.h"

namespace engine {

namespace {
struct Kept {
  // Weak, so the table does not keep the source texture alive.
  std::weak_ptr<Texture2D> source;
  uint64_t version = 0;
  std::shared_ptr<Texture2D> copy;
};

std::unordered_map<uint64_t, Kept>& Copies() {
  static std::unordered_map<uint64_t, Kept> copies;
  return copies;
}

void DropCopiesOfGoneTextures() {
  auto& copies = Copies();
  for (auto it = copies.begin(); it != copies.end();) {
    if (it->second.source.expired())
      it = copies.erase(it);
    else
      ++it;
  }
}

// Rec. 601 weights, as the grey UI shaders use them.
uint8_t Luma(uint8_t r, uint8_t g, uint8_t b) {
  // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) / 1000
  // = 76, and white stays 255.
  return static_cast<uint8_t>((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}
}  // namespace

bool IsGreyShader(const std::string& shaderName) {
  return shaderName == "UI/Default_Grey" || shaderName == "Unlit/UIGrayScale";
}

bool DrawsGrey(const Material* material) { return material && IsGreyShader(material->shaderName()); }

Color GreyOf(Color c) {
  const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, c.a};
}

std::shared_ptr<Texture2D> GreyCopy(const std::shared_ptr<Texture2D>& source) {
  if (!source) return nullptr;
  auto& copies = Copies();
  auto it = copies.find(source->id());
  if (it != copies.end() && it->second.version == source->version() && !it->second.source.expired())
    return it->second.copy;
  // Only a new copy can grow the table, so that is when copies of textures that are gone leave it.
  if (it == copies.end()) DropCopiesOfGoneTextures();
  auto copy = std::make_shared<Texture2D>(source->width(), source->height(), source->name() + " (grey)");
  const std::vector<uint8_t>& from = source->pixels();
  std::vector<uint8_t>& to = copy->mutablePixels();
  for (size_t i = 0; i + 3 < from.size() && i + 3 < to.size(); i += 4) {
    const uint8_t l = Luma(from[i], from[i + 1], from[i + 2]);
    to[i] = to[i + 1] = to[i + 2] = l;
    to[i + 3] = from[i + 3];
  }
  // Creates the entry or overwrites the outdated one; a holder of the older copy keeps its old
  // pixels.
  Kept& k = copies[source->id()];
  k.source = source;
  k.version = source->version();
  k.copy = copy;
  return copy;
}

size_t GreyCopyCount() {
  DropCopiesOfGoneTextures();
  return Copies().size();
}

}  // namespace engine
