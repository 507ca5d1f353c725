#pragma once
// Draws the canvases: one draw list per frame, handed to the accelerated SDL2 renderer of the
// window, or to the pixman software back-end (headless, and the window without a GPU).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixmanCanvas.h"

namespace engine {

class Camera;

class UiRenderer {
 public:
  static UiRenderer& Get();
  // The accelerated renderer to draw into (not owned); its logical size is the screen size.
  void SetTarget(SDL_Renderer* r);
  // The software back-end to draw into (not owned).
  void SetTarget(PixmanCanvas* c);
  void SetTarget(std::nullptr_t) { SetTarget(static_cast<PixmanCanvas*>(nullptr)); }
  bool hasTarget() const { return renderer_ || canvas_; }
  bool drawsInto(const PixmanCanvas* c) const { return c && canvas_ == c; }
  // The current target, one of the two or neither.
  SDL_Renderer* sdlTarget() const { return renderer_; }
  PixmanCanvas* canvasTarget() const { return canvas_; }
  // Hooks drawing into the engine's render phase, once.
  void Install();
  // Draws one frame of every camera and canvas into the target.
  void Render();
  // The triangles of every camera and canvas in drawing order, in screen pixels from the top-left,
  // without those wholly outside the screen.
  void BuildDrawList(DrawList& out);
  // The triangles of one camera alone, as it draws into its target texture (or the screen when it
  // has none); overlay canvases belong to no camera and are left out.
  void BuildCameraDrawList(Camera& cam, DrawList& out);
  // One picture of that camera's view at the size of its target (or the screen), drawn by the
  // software back-end; nullptr when the picture cannot be made.
  std::shared_ptr<Texture2D> RenderCamera(Camera& cam);
  // Drops the device copies of textures (before the SDL renderer goes away).
  void ReleaseTextures();
  // The last frame's draw list (its textures held until the next frame).
  const DrawList& lastDrawList() const { return list_; }
  int lastDrawCalls() const { return drawCalls_; }
  int lastTriangles() const { return triangles_; }

 private:
  SDL_Texture* DeviceTexture(const std::shared_ptr<Texture2D>& t);
  void BuildDrawList(DrawList& out, Camera* only);
  void DrawWithSdl();
  struct DeviceCopy {
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture2D> source;
  };
  SDL_Renderer* renderer_ = nullptr;
  PixmanCanvas* canvas_ = nullptr;
  bool installed_ = false;
  std::unordered_map<uint64_t, DeviceCopy> textures_;
  DrawList list_;
  std::vector<Camera*> cameras_;
  int drawCalls_ = 0;
  int triangles_ = 0;
  uint64_t frames_ = 0;
};

// A software picture of the screen: an RGBA surface and the pixman back-end drawing into it; for
// headless runs, tests, screenshots and the window without a GPU.
class HeadlessTarget {
 public:
  HeadlessTarget(int width, int height);
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;
  bool ok() const { return canvas_ && canvas_->ok(); }
  // What UiRenderer::SetTarget takes.
  PixmanCanvas* renderer() const { return canvas_.get(); }
  SDL_Surface* surface() const { return surface_; }
  // Pixel at x, y counted from the top-left.
  Color PixelAt(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<PixmanCanvas> canvas_;
};

// Where a picture of the screen's aspect sits in a window of another size: as large as fits,
// centred, bars on the other sides.
SDL_Rect LetterboxViewport(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

// Writes any renderer's current picture as PNG (the window's last frame).
bool SaveRendererPng(SDL_Renderer* r, const std::string& path);

}  // namespace engine
