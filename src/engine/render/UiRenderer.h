#pragma once
// Draws the canvases as SDL2 textured triangles: in the window, or into a software surface headless.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "engine/assets/Texture2D.h"

namespace engine {

class UiRenderer {
 public:
  static UiRenderer& Get();
  // The renderer to draw into (not owned); null stops drawing. Its logical size is the screen size.
  void SetTarget(SDL_Renderer* r);
  SDL_Renderer* target() const { return target_; }
  // Hooks drawing into the engine's render phase, once.
  void Install();
  // Draws one frame of every camera and canvas into the target.
  void Render();
  // Drops the device copies of textures (before the SDL renderer goes away).
  void ReleaseTextures();
  int lastDrawCalls() const { return drawCalls_; }
  int lastTriangles() const { return triangles_; }

 private:
  SDL_Texture* DeviceTexture(const std::shared_ptr<Texture2D>& t);
  void Flush();
  struct DeviceCopy {
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture2D> source;
  };
  SDL_Renderer* target_ = nullptr;
  bool installed_ = false;
  std::unordered_map<uint64_t, DeviceCopy> textures_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  bool batchClipped_ = false;
  SDL_Rect batchClip_{};
  int drawCalls_ = 0;
  int triangles_ = 0;
  uint64_t frames_ = 0;
};

// A software renderer drawing into an RGBA surface: for headless runs, tests and screenshots.
class HeadlessTarget {
 public:
  HeadlessTarget(int width, int height);
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;
  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // Pixel at x, y counted from the top-left.
  Color PixelAt(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Writes any renderer's current picture as PNG (the window's last frame).
bool SaveRendererPng(SDL_Renderer* r, const std::string& path);

}  // namespace engine
