/*
 * Flattens the scene into one list of vertices, indices and commands and plays it into whichever
 * target is set, an SDL renderer or a pixman canvas. Once installed, Render runs in the engine's
 * render phase: it rebuilds list_ and cameras_, counts draw calls and triangles, then draws. The
 * SDL path keeps device copies of textures by id, which must go before their renderer does.
 * HeadlessTarget owns a surface and canvas that can serve as the software target, and the last
 * functions place and save the finished picture.
 */
#include "engine/render/UiRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/assets/PngWriter.h"
#include "engine/render/CameraImageEffects.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool SameClip(const DrawCommand& c, bool clipped, const SDL_Rect& r) {
  return c.clipped == clipped && (!clipped || (c.clip.x == r.x && c.clip.y == r.y && c.clip.w == r.w && c.clip.h == r.h));
}
}  // namespace

UiRenderer& UiRenderer::Get() {
  static UiRenderer r;
  return r;
}

// SDL textures belong to the renderer that made them, so the copies are destroyed while renderer_
// still names the old one. Setting the same renderer again keeps them.
void UiRenderer::SetTarget(SDL_Renderer* r) {
  if (r != renderer_) ReleaseTextures();
  renderer_ = r;
  canvas_ = nullptr;
}

void UiRenderer::SetTarget(PixmanCanvas* c) {
  if (renderer_) ReleaseTextures();
  renderer_ = nullptr;
  canvas_ = c;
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

// Makes a device copy on first use and uploads again only when the picture's version has changed.
// The copy is keyed by id and updated in place. A null result covers a missing or empty picture as
// well as a failed creation, so the caller has to tell these apart.
SDL_Texture* UiRenderer::DeviceTexture(const std::shared_ptr<Texture2D>& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return nullptr;
  DeviceCopy& d = textures_[t->id()];
  if (d.texture && d.version == t->version()) return d.texture;
  if (!d.texture) {
    d.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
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

void UiRenderer::BuildDrawList(DrawList& out) { BuildDrawList(out, nullptr); }

void UiRenderer::BuildCameraDrawList(Camera& cam, DrawList& out) { BuildDrawList(out, &cam); }

// Each camera adds its fill if it has one, then its sprites, then its canvases, and overlay
// canvases come last, because DrawWithSdl paints in list order. For a single camera the size comes
// from its target texture, if it has one.
void UiRenderer::BuildDrawList(DrawList& out, Camera* only) {
  out.Clear();
  const RenderTexture* rt = only ? only->targetTexture().get() : nullptr;
  const float W = static_cast<float>(rt ? rt->width : Screen::width);
  const float H = static_cast<float>(rt ? rt->height : Screen::height);
  const auto& batches = UiSystem::Get().batches();
  auto drawBatch = [&](const CanvasBatch& b) {
    Camera* cam = b.camera.get();
    // Local-to-screen: the camera's view, then its orthographic (or perspective) mapping to pixels.
    Matrix4x4 view = cam ? cam->transform()->worldToLocalMatrix() : Matrix4x4::identity();
    Rect pr = cam ? cam->pixelRect() : Rect{};
    // Half the visible extent in world units: size 5 with aspect 0.5 sees 5 upwards and 2.5
    // sideways. Without a camera, positions are taken as screen pixels already.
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
      const bool clipped = g->isClipped();
      SDL_Rect clip{};
      if (clipped) {
        Rect c = g->clipRectOnScreen();
        // The clip rectangle counts from the bottom and SDL's from the top, so the top edge is H
        // minus yMax: 1334 - 1300 gives 34.
        clip = {static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(H - c.yMax())),
                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        if (clip.w <= 0 || clip.h <= 0) continue;
      }
      Matrix4x4 m = view * g->transform()->localToWorldMatrix();
      // Mesh indices start at zero for each graphic; adding base makes them point into the shared
      // vertex array.
      const int base = static_cast<int>(out.vertices.size());
      for (const UIVertex& v : mesh.vertices()) {
        Vector3 p = m.MultiplyPoint(v.position);
        float sx = p.x, sy = p.y;
        if (cam) {
          // In perspective the visible half-height grows with depth. The lower bound on depth
          // keeps the divisions below from hitting zero.
          float hh = persp ? tanHalf * std::max(p.z, 1e-6f) : halfH;
          float hw = persp ? hh * cam->aspect() : halfW;
          // Maps -hw..hw onto the camera's pixel rectangle: with hw 2.5, an x of 1.25 gives 0.25 +
          // 0.5, three quarters across.
          sx = pr.x + (p.x / hw * 0.5f + 0.5f) * pr.width;
          sy = pr.y + (p.y / hh * 0.5f + 0.5f) * pr.height;
        }
        SDL_Vertex sv;
        sv.position = {sx, H - sy};
        sv.color = {Byte(v.color.r * tint.r), Byte(v.color.g * tint.g), Byte(v.color.b * tint.b), Byte(v.color.a * alpha)};
        sv.tex_coord = {v.uv0.x, 1.f - v.uv0.y};
        out.vertices.push_back(sv);
      }
      // Triangles wholly off the logical screen, or with a coordinate that is not a number, go
      // here: vertices are in the screen's 750 x 1334, whatever size the window has.
      const auto& idx = mesh.indices();
      const auto& mv = mesh.vertices();
      const int nv = mesh.currentVertCount();
      const bool particles = g->GetComponent<ParticleSystem>() != nullptr;
      // Triangles in a row that sample one texture page go into one command (a text's glyphs may
      // lie on several atlas pages).
      int runPage = 0;
      size_t runStart = out.indices.size();
      // Turns the indices gathered since runStart into a command, or lengthens the previous one
      // when texture, clip and particle flag all match. Lengthening relies on the previous
      // command's indices ending exactly where this run starts. An empty run leaves no command.
      auto closeRun = [&] {
        const int count = static_cast<int>(out.indices.size() - runStart);
        if (count == 0) return;
        std::shared_ptr<Texture2D> tex = g->pageTexture(runPage);
        if (!out.commands.empty()) {
          DrawCommand& last = out.commands.back();
          if (last.kind == DrawCommand::Kind::Triangles && last.texture == tex && SameClip(last, clipped, clip) &&
              last.particles == particles) {
            last.indexCount += count;
            return;
          }
        }
        DrawCommand cmd;
        cmd.texture = std::move(tex);
        cmd.clipped = clipped;
        cmd.clip = clip;
        cmd.firstIndex = static_cast<int>(runStart);
        cmd.indexCount = count;
        cmd.particles = particles;
        out.commands.push_back(std::move(cmd));
      };
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) {
          // Checked before the index is used, since base plus a bad index would read another
          // graphic's vertex or run past the array.
          if (idx[i + k] < 0 || idx[i + k] >= nv) {
            ok = false;
            break;
          }
          const SDL_FPoint& p = out.vertices[static_cast<size_t>(base + idx[i + k])].position;
          if (!std::isfinite(p.x) || !std::isfinite(p.y)) ok = false;
          minX = std::min(minX, p.x);
          maxX = std::max(maxX, p.x);
          minY = std::min(minY, p.y);
          maxY = std::max(maxY, p.y);
        }
        // Tests the bounding box, not the corners, so a triangle that spans the whole screen with
        // every corner outside it is kept.
        if (!ok || maxX < 0 || maxY < 0 || minX > W || minY > H) continue;
        // The first corner's page stands for the whole triangle. A mesh that begins on page 2
        // closes an empty run for page 0, which adds nothing.
        const int page = mv[static_cast<size_t>(idx[i])].texturePage;
        if (page != runPage) {
          closeRun();
          runPage = page;
          runStart = out.indices.size();
        }
        for (size_t k = 0; k < 3; ++k) out.indices.push_back(base + idx[i + k]);
      }
      // The last run has no page change after it to close it; without this call its indices would
      // belong to no command.
      closeRun();
    }
  };

  // One camera is drawn on its own even while disabled; the kept list stays the frame's.
  std::vector<Camera*> alone;
  if (only) alone.push_back(only);
  else Camera::AllCameras(cameras_);
  for (Camera* cam : only ? alone : cameras_) {
    if (!only && cam->targetTexture()) continue;  // drawn pictures of off-screen cameras are not kept
    // Other clear flags leave in place what earlier cameras drew. A skybox is filled with the
    // plain background colour too.
    if (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox) {
      Rect pr = cam->pixelRect();
      Color c = cam->backgroundColor();
      DrawCommand fill;
      fill.kind = DrawCommand::Kind::Fill;
      fill.clip = {static_cast<int>(pr.x), static_cast<int>(H - pr.yMax()), static_cast<int>(pr.width),
                   static_cast<int>(pr.height)};
      fill.color = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
      out.commands.push_back(std::move(fill));
    }
    // Pictures on scene objects lie behind the camera's canvases.
    SpriteRenderer::AppendTo(*cam, H, out);
    for (const CanvasBatch& b : batches) {
      if (b.overlay || b.camera.get() != cam) continue;
      Canvas* c = b.canvas.get();
      if (!c || !cam->DrawsLayer(c->gameObject()->layer())) continue;
      drawBatch(b);
    }
  }
  if (!only)
    for (const CanvasBatch& b : batches)
      if (b.overlay) drawBatch(b);
}

void UiRenderer::DrawWithSdl() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Untextured triangles blend by the renderer's draw mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& cmd : list_.commands) {
    if (cmd.kind == DrawCommand::Kind::Fill) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      // A fill replaces what is there instead of blending; the blend mode is then put back for
      // untextured triangles that follow.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, 255);
      SDL_RenderFillRect(renderer_, &cmd.clip);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      continue;
    }
    SDL_RenderSetClipRect(renderer_, cmd.clipped ? &cmd.clip : nullptr);
    SDL_Texture* tex = DeviceTexture(cmd.texture);
    // SDL would draw a null texture as plain coloured triangles, so a picture without a device
    // copy is left out.
    if (cmd.texture && !tex) continue;
    SDL_RenderGeometry(renderer_, tex, list_.vertices.data(), static_cast<int>(list_.vertices.size()),
                       list_.indices.data() + cmd.firstIndex, cmd.indexCount);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

void UiRenderer::Render() {
  if (!hasTarget()) return;
  BuildDrawList(list_);
  drawCalls_ = 0;
  triangles_ = static_cast<int>(list_.indices.size() / 3);
  for (const DrawCommand& c : list_.commands) drawCalls_ += c.kind == DrawCommand::Kind::Triangles;
  if (canvas_) {
    canvas_->Draw(list_);
    // Uses the cameras_ that BuildDrawList has filled for this frame, and works on the finished
    // picture.
    ApplyCameraImageEffects(canvas_->surface(), cameras_);
  } else
    DrawWithSdl();
  // Textures are kept by the list until the next frame; copies nobody holds go now and then.
  if (++frames_ % 120 == 0) {
    if (canvas_) canvas_->ReleaseUnusedTextures();
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.source.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

HeadlessTarget::HeadlessTarget(int w, int h) {
  if (!SDL_WasInit(0)) SDL_Init(0);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) canvas_ = std::make_unique<PixmanCanvas>(surface_);
  if (!ok()) Debug::LogError(std::string("render: no software picture: ") + SDL_GetError());
}

// The renderer lets go of the canvas first, then the canvas goes, and the surface it draws into is
// freed last.
HeadlessTarget::~HeadlessTarget() {
  if (UiRenderer::Get().drawsInto(canvas_.get())) UiRenderer::Get().SetTarget(nullptr);
  canvas_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

Color HeadlessTarget::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  const uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface_->pitch + x * 4);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return Color::FromBytes(r, g, b, a);
}

bool HeadlessTarget::SavePng(const std::string& path) const {
  if (!surface_) return false;
  std::string error;
  if (!WritePng(surface_, path, error)) {
    Debug::LogError("screenshot: cannot write " + path + ": " + error);
    return false;
  }
  return true;
}

// A 1920 x 1080 window is wider than a 750 x 1334 screen, so the width becomes 1080 * 750 / 1334 =
// 607 and x is 656; the odd pixel left over falls to the right bar. A size of zero or less gives
// the whole window.
SDL_Rect LetterboxViewport(int ww, int wh, int sw, int sh) {
  if (ww <= 0 || wh <= 0 || sw <= 0 || sh <= 0) return {0, 0, std::max(ww, 0), std::max(wh, 0)};
  // Compare in integers: the wider side gets the bars.
  if (static_cast<long long>(ww) * sh > static_cast<long long>(wh) * sw) {
    const int w = static_cast<int>(static_cast<long long>(wh) * sw / sh);
    return {(ww - w) / 2, 0, w, wh};
  }
  const int h = static_cast<int>(static_cast<long long>(ww) * sh / sw);
  return {0, (wh - h) / 2, ww, h};
}

// The file is written only if the pixels could be read, and the error text is taken before the
// surface is freed.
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
