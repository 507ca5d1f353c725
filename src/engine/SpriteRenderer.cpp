/*
 * Turns enabled sprite renderers into textured quads for one camera. OnEnable and OnDisable
 * maintain a shared list of plain pointers, which Visible filters for the camera and sorts.
 * AppendTo then projects the four corners of each sprite to screen pixels and adds vertices,
 * indices and one command per sprite to the draw list.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/assets/GreyTexture.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Enabled() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}

// Clamping first keeps values outside 0 to 1 from wrapping: 1.2 gives 255, and 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

const TypeRegistration registration([](TypeRegistry& r) {
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
      .Property("sortingOrder", &SpriteRenderer::sortingOrder, &SpriteRenderer::set_sortingOrder);
});
}  // namespace

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    mat->set_name("Sprites-Default");
    return mat;
  }();
  return m;
}

void SpriteRenderer::OnEnable() {
  auto& v = Enabled();
  // A renderer listed twice would be drawn twice.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(Enabled(), this); }

// Also when a component goes without its disable hook (an engine torn down mid-frame).
SpriteRenderer::~SpriteRenderer() { std::erase(Enabled(), this); }

void SpriteRenderer::Visible(const Camera& cam, std::vector<SpriteRenderer*>& out) {
  out.clear();
  for (SpriteRenderer* r : Enabled())
    if (r->enabled() && !r->destroyPending() && r->sprite_ && r->gameObject()->activeInHierarchy() &&
        cam.DrawsLayer(r->gameObject()->layer()))
      out.push_back(r);
  std::stable_sort(out.begin(), out.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

void SpriteRenderer::AppendTo(const Camera& cam, float H, DrawList& out) {
  // Static so that its capacity is reused between calls; Visible empties it first.
  static std::vector<SpriteRenderer*> visible;
  Visible(cam, visible);
  if (visible.empty()) return;
  const Matrix4x4 view = cam.transform()->worldToLocalMatrix();
  const Rect pr = cam.pixelRect();
  const float halfH = cam.orthographicSize(), halfW = halfH * cam.aspect();
  const bool persp = !cam.orthographic();
  const float tanHalf = std::tan(cam.fieldOfView() * 0.5f * kDeg2Rad);
  for (SpriteRenderer* r : visible) {
    const Sprite& s = *r->sprite_;
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0 || s.pixelsPerUnit <= 0) continue;
    const bool grey = DrawsGrey(r->sharedMaterial().get());
    const Color c = grey ? GreyOf(r->color_) : r->color_;
    if (c.a <= 0.001f) continue;
    // The sprite's rect around its pivot, in the object's space.
    const float w = s.rect.width / s.pixelsPerUnit, h = s.rect.height / s.pixelsPerUnit;
    // A 100 by 50 pixel sprite at 100 pixels per unit is 1 by 0.5 units. With its pivot at (0.5,
    // 0), x runs from -0.5 to 0.5 and y from 0 to 0.5.
    const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    // Texture rows count from the top; sprite rects from the bottom.
    const float v0 = 1.f - s.rect.y / th, v1 = 1.f - (s.rect.y + s.rect.height) / th;
    const Vector3 corners[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
    const SDL_FPoint uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    const Matrix4x4 m = view * r->transform()->localToWorldMatrix();
    // The index of this sprite's first vertex, since the draw list may already hold others.
    const int base = static_cast<int>(out.vertices.size());
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
      const Vector3 p = m.MultiplyPoint(corners[i]);
      // In perspective the visible half height grows with depth: a 60 degree view at depth 10
      // shows about 5.77 units. The floor on the depth keeps the divisor above zero.
      const float hh = persp ? tanHalf * std::max(p.z, 1e-6f) : halfH;
      const float hw = persp ? hh * cam.aspect() : halfW;
      // Maps -hw to hw onto the camera's pixel rect, so 0 lands in its middle and hw on its right
      // edge.
      const float sx = pr.x + (p.x / hw * 0.5f + 0.5f) * pr.width;
      const float sy = pr.y + (p.y / hh * 0.5f + 0.5f) * pr.height;
      if (!std::isfinite(sx) || !std::isfinite(sy)) ok = false;
      SDL_Vertex v;
      // Camera rects count y from the bottom and the draw list from the top, hence the subtraction
      // from the screen height.
      v.position = {sx, H - sy};
      v.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      v.tex_coord = uvs[i];
      out.vertices.push_back(v);
    }
    if (!ok) {
      // Takes back this sprite's four vertices. Its indices and command have not been added yet,
      // so nothing refers to them.
      out.vertices.resize(static_cast<size_t>(base));
      continue;
    }
    DrawCommand cmd;
    cmd.texture = grey ? GreyCopy(s.texture) : s.texture;
    cmd.firstIndex = static_cast<int>(out.indices.size());
    cmd.indexCount = 6;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 2, 3, 0}) out.indices.push_back(base + i);
    out.commands.push_back(std::move(cmd));
  }
}

}  // namespace engine
