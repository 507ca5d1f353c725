#include "engine/render/UiRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// SDL 2.26's software rasteriser loses its texture stepping on large textured triangles (a
// full-screen picture): it samples far outside the texture, which draws noise and can crash. Cut
// into quarters until every triangle is small; the mapping is affine, so the picture is the same.
constexpr float kMaxSoftwareTriangle = 256;

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void SplitTriangle(std::vector<SDL_Vertex>& verts, std::vector<int>& out, int a, int b, int c, int depth) {
  const SDL_FPoint& pa = verts[static_cast<size_t>(a)].position;
  const SDL_FPoint& pb = verts[static_cast<size_t>(b)].position;
  const SDL_FPoint& pc = verts[static_cast<size_t>(c)].position;
  const float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
  const float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
  if (depth == 0 || (w <= kMaxSoftwareTriangle && h <= kMaxSoftwareTriangle)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Mid(verts[static_cast<size_t>(a)], verts[static_cast<size_t>(b)]);
  const SDL_Vertex bc = Mid(verts[static_cast<size_t>(b)], verts[static_cast<size_t>(c)]);
  const SDL_Vertex ca = Mid(verts[static_cast<size_t>(c)], verts[static_cast<size_t>(a)]);
  const int iab = static_cast<int>(verts.size());
  verts.push_back(ab);
  verts.push_back(bc);
  verts.push_back(ca);
  const int ibc = iab + 1, ica = iab + 2;
  SplitTriangle(verts, out, a, iab, ica, depth - 1);
  SplitTriangle(verts, out, iab, b, ibc, depth - 1);
  SplitTriangle(verts, out, ica, ibc, c, depth - 1);
  SplitTriangle(verts, out, iab, ibc, ica, depth - 1);
}

bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

UiRenderer& UiRenderer::Get() {
  static UiRenderer r;
  return r;
}

void UiRenderer::SetTarget(SDL_Renderer* r) {
  if (r != target_) ReleaseTextures();
  target_ = r;
}

void UiRenderer::Install() {
  if (installed_) return;
  installed_ = true;
  UiSystem::Get().Install();
  Engine::Get().AddHook(FramePhase::Render, [this] { Render(); }, 0);
}

void UiRenderer::ReleaseTextures() {
  for (auto& [id, d] : textures_)
    if (d.texture) SDL_DestroyTexture(d.texture);
  textures_.clear();
}

SDL_Texture* UiRenderer::DeviceTexture(const std::shared_ptr<Texture2D>& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return nullptr;
  DeviceCopy& d = textures_[t->id()];
  if (d.texture && d.version == t->version()) return d.texture;
  if (!d.texture) {
    d.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    if (!d.texture) {
      Debug::LogError("render: cannot make a texture for '" + t->name() + "': " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
    d.source = t;
  }
  SDL_UpdateTexture(d.texture, nullptr, t->pixels().data(), t->width() * 4);
  d.version = t->version();
  return d.texture;
}

void UiRenderer::Flush() {
  if (indices_.empty()) return;
  if (batchClipped_)
    SDL_RenderSetClipRect(target_, &batchClip_);
  else
    SDL_RenderSetClipRect(target_, nullptr);
  // Triangles wholly off the target, or with a coordinate that is not a number, are dropped here:
  // the software rasteriser reads outside its surface on such input.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(target_, &outW, &outH);
  {
    size_t keep = 0;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
      float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
      bool finite = true;
      for (size_t k = 0; k < 3; ++k) {
        const SDL_FPoint& p = verts_[static_cast<size_t>(indices_[i + k])].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
      }
      if (!finite || maxX < 0 || maxY < 0 || minX > static_cast<float>(outW) || minY > static_cast<float>(outH)) continue;
      for (size_t k = 0; k < 3; ++k) indices_[keep++] = indices_[i + k];
    }
    indices_.resize(keep);
  }
  if (indices_.empty()) {
    verts_.clear();
    return;
  }
  if (batchTexture_ && IsSoftware(target_)) {
    std::vector<int> split;
    split.reserve(indices_.size());
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
      SplitTriangle(verts_, split, indices_[i], indices_[i + 1], indices_[i + 2], 6);
    indices_.swap(split);
  }
  SDL_RenderGeometry(target_, batchTexture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  triangles_ += static_cast<int>(indices_.size() / 3);
  verts_.clear();
  indices_.clear();
}

void UiRenderer::Render() {
  if (!target_) return;
  drawCalls_ = triangles_ = 0;
  const float H = static_cast<float>(Screen::height);
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  // Untextured triangles blend by the renderer's draw mode.
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

  const auto& batches = UiSystem::Get().batches();
  auto drawBatch = [&](const CanvasBatch& b) {
    Camera* cam = b.camera.get();
    // Local-to-screen: the camera's view, then its orthographic (or perspective) mapping to pixels.
    Matrix4x4 view = cam ? cam->transform()->worldToLocalMatrix() : Matrix4x4::identity();
    Rect pr = cam ? cam->pixelRect() : Rect{};
    float halfH = cam ? cam->orthographicSize() : 1, halfW = cam ? halfH * cam->aspect() : 1;
    const bool persp = cam && !cam->orthographic();
    float tanHalf = cam ? std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad) : 1;
    for (const Handle<Graphic>& h : b.graphics) {
      Graphic* g = h.get();
      if (!g || !g->isActiveAndEnabled()) continue;
      Color tint = g->renderTint();
      float alpha = g->groupAlpha() * tint.a;
      if (alpha <= 0.001f) continue;
      const VertexHelper& mesh = g->mesh();
      if (mesh.indices().empty()) continue;
      SDL_Texture* tex = DeviceTexture(g->mainTexture());
      bool clipped = g->isClipped();
      SDL_Rect clip{};
      if (clipped) {
        Rect c = g->clipRectOnScreen();
        clip = {static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(H - c.yMax())),
                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        if (clip.w <= 0 || clip.h <= 0) continue;
      }
      if (tex != batchTexture_ || clipped != batchClipped_ ||
          (clipped && (clip.x != batchClip_.x || clip.y != batchClip_.y || clip.w != batchClip_.w || clip.h != batchClip_.h))) {
        Flush();
        batchTexture_ = tex;
        batchClipped_ = clipped;
        batchClip_ = clip;
      }
      Matrix4x4 m = view * g->transform()->localToWorldMatrix();
      const int base = static_cast<int>(verts_.size());
      for (const UIVertex& v : mesh.vertices()) {
        Vector3 p = m.MultiplyPoint(v.position);
        float sx = p.x, sy = p.y;
        if (cam) {
          float hh = persp ? tanHalf * std::max(p.z, 1e-6f) : halfH;
          float hw = persp ? hh * cam->aspect() : halfW;
          sx = pr.x + (p.x / hw * 0.5f + 0.5f) * pr.width;
          sy = pr.y + (p.y / hh * 0.5f + 0.5f) * pr.height;
        }
        SDL_Vertex sv;
        sv.position = {sx, H - sy};
        sv.color = {Byte(v.color.r * tint.r), Byte(v.color.g * tint.g), Byte(v.color.b * tint.b), Byte(v.color.a * alpha)};
        sv.tex_coord = {v.uv0.x, 1.f - v.uv0.y};
        verts_.push_back(sv);
      }
      for (int i : mesh.indices()) indices_.push_back(base + i);
    }
    Flush();
  };

  for (Camera* cam : Camera::allCameras()) {
    if (cam->targetTexture()) continue;  // drawn pictures of off-screen cameras are not kept
    if (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox) {
      Rect pr = cam->pixelRect();
      Color c = cam->backgroundColor();
      SDL_Rect r{static_cast<int>(pr.x), static_cast<int>(H - pr.yMax()), static_cast<int>(pr.width), static_cast<int>(pr.height)};
      SDL_RenderSetClipRect(target_, nullptr);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
      SDL_RenderFillRect(target_, &r);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    }
    for (const CanvasBatch& b : batches) {
      if (b.overlay || b.camera.get() != cam) continue;
      Canvas* c = b.canvas.get();
      if (!c || !cam->DrawsLayer(c->gameObject()->layer())) continue;
      drawBatch(b);
    }
  }
  for (const CanvasBatch& b : batches)
    if (b.overlay) drawBatch(b);
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_RenderFlush(target_);
  batchTexture_ = nullptr;
  batchClipped_ = false;

  // Device copies of textures nobody holds any more.
  if (++frames_ % 120 == 0)
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.source.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
}

HeadlessTarget::HeadlessTarget(int w, int h) {
  if (!SDL_WasInit(0)) SDL_Init(0);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) Debug::LogError(std::string("render: no software renderer: ") + SDL_GetError());
}

HeadlessTarget::~HeadlessTarget() {
  if (UiRenderer::Get().target() == renderer_) UiRenderer::Get().SetTarget(nullptr);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Color HeadlessTarget::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  if (renderer_) SDL_RenderFlush(renderer_);
  const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool HeadlessTarget::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (renderer_) SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Debug::LogError("screenshot: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool SaveRendererPng(SDL_Renderer* r, const std::string& path) {
  int w = 0, h = 0;
  if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Debug::LogError("screenshot: cannot write " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
