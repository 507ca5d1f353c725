#pragma once
// The software back-end: draws a frame's draw list into an SDL surface with pixman. Axis-aligned
// quads (most of every screen) become scaled rectangle composites; other triangles (rotations,
// fills, masks) are rasterised into a coverage mask and composited through their affine texture
// mapping. Everything it needs between frames (premultiplied textures, solid colours, scratch
// images) is kept, so a steady frame allocates nothing.
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"

namespace engine {

class PixmanCanvas {
 public:
  // Draws into `surface` (32-bit, ARGB8888 fastest; not owned, it must outlive the canvas).
  explicit PixmanCanvas(SDL_Surface* surface);
  ~PixmanCanvas();
  PixmanCanvas(const PixmanCanvas&) = delete;
  PixmanCanvas& operator=(const PixmanCanvas&) = delete;
  bool ok() const { return dst_ != nullptr; }
  SDL_Surface* surface() const { return surface_; }

  // Clears to opaque black, then draws the list.
  void Draw(const DrawList& list);
  // Drops cached copies of textures nobody holds any more.
  void ReleaseUnusedTextures();
  void ReleaseTextures();
  int lastComposites() const { return composites_; }

  // Scales a whole 32-bit surface into `viewport` of another (the software window), black around it.
  static bool PresentScaled(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& viewport);

 private:
  struct TextureCopy {
    uint64_t version = 0;
    std::weak_ptr<Texture2D> source;
    // Premultiplied a8r8g8b8, the format pixman has most fast paths for; for white pictures only
    // once a draw needs it.
    std::unique_ptr<uint32_t[]> bits;
    bool premultiplied = false;
    bool ready = false;  // the flags and copies below follow `version`
    int width = 0, height = 0;
    // Two images over the same pixels: pixman frees and reallocates an image's transform whenever
    // it flips between identity and not, so 1:1 draws and scaled draws use separate images.
    pixman_image_t* plain = nullptr;
    pixman_image_t* mapped = nullptr;
    bool whiteOnly = false;  // every visible pixel white: coverage only (glyph atlases)
    bool opaque = false;     // every pixel opaque: drawn at full alpha it replaces what is under it
    uint8_t maxAlpha = 0;    // the most opaque pixel: a fade that rounds it to nothing draws nothing
    // A rectangle of opaque texels round the centre (empty when there is none): at full alpha
    // what it lands on is replaced, so what was drawn there before need not be.
    int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;
    // For white pictures: the alpha alone, which pixman blends a colour through fastest.
    std::unique_ptr<uint8_t[]> alpha;
    pixman_image_t* alphaPlain = nullptr;
    pixman_image_t* alphaMapped = nullptr;
  };
  struct Affine {
    double a, b, c, d, e, f;  // texel = (a x + b y + c, d x + e y + f)
  };

  TextureCopy* Copy(const std::shared_ptr<Texture2D>& t);
  static void Unref(TextureCopy& t);
  static bool Premultiply(TextureCopy& c, const Texture2D& t);
  static bool EnsurePremultiplied(TextureCopy& c);
  // Makes `img` at least w x h (kept between frames, grown when a larger box comes).
  bool Scratch(pixman_image_t*& img, pixman_format_code_t format, int w, int h);
  pixman_image_t* Solid(SDL_Color c, bool componentAlpha);
  void SetClip(const DrawCommand& cmd);
  // From index `from` of the command when it is not negative.
  void DrawCommandTriangles(const DrawList& list, const DrawCommand& cmd, int from = -1);
  bool TryRect(const DrawList& list, const int* idx, TextureCopy* tex);
  // An axis-aligned quad of six indices: its pixels, its colour and (textured) its mapping.
  struct RectQuad {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // on the screen; may be empty
    SDL_Color color{};
    Affine map{};
  };
  bool RectOf(const DrawList& list, const int* idx, const TextureCopy* tex, RectQuad& out) const;
  // Where the quad replaces every pixel it lands on (full alpha over opaque texels), within its
  // box; false when nowhere.
  bool OpaqueBox(const TextureCopy* tex, const RectQuad& q, pixman_box32_t& out) const;
  // Walks the quads that will be drawn, last to first, and marks those wholly under opaque
  // pictures drawn after them (skipped) or partly (drawn only where they show).
  void PlanOcclusion(const DrawList& list, size_t first, int firstIndex);
  // The last picture that covers the whole screen with opaque pixels: nothing before it shows.
  // Its command and first index, or false when there is none.
  bool LastCover(const DrawList& list, size_t& command, int& index);
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  // Texel coordinates as an affine function of the screen position, from a triangle's corners;
  // false when it has no area.
  bool MapOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Affine& m) const;
  // Joins the triangles waiting when colour and mapping agree, else draws them first; then takes
  // in the box from minX, minY to maxX, maxY.
  void Pend(SDL_Color color, const Affine& m, float minX, float minY, float maxX, float maxY);
  // A particle's two triangles as one convex quad for the own rasteriser; false when they are
  // not one (the caller draws them as triangles).
  bool TryQuad(const DrawList& list, const int* idx);
  // A convex quad in 16.16 screen coordinates, corners in order round it.
  struct Quad {
    int32_t x[4], y[4];
  };
  // Adds the quad's samples to the coverage mask, on the same sample grid as pixman's a8
  // trapezoids (17 x 15 samples a pixel, one step of alpha each).
  void RasterizeQuad(const Quad& q);
  // A triangle whose corners differ in colour (gradients, colour effects), shaded per pixel;
  // false when the target's format is not one it writes (the triangle then draws flat).
  bool ShadeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, TextureCopy* tex,
                     const DrawCommand& cmd);
  void FlushTriangles();
  // Composites `src` (with `map` when textured) tinted by colour over the box, through `mask`.
  void Composite(TextureCopy* tex, SDL_Color color, const Affine* map, pixman_image_t* mask, int x0, int y0, int x1,
                 int y1);
  // The image to sample for `map` over the box from x0, y0 of size w, h, and the offset to sample
  // it at when the mapping is a shift.
  pixman_image_t* Source(TextureCopy* tex, const Affine* map, bool alphaOnly, int x0, int y0, int w, int h, int& dx,
                         int& dy);

  SDL_Surface* surface_;
  int width_ = 0, height_ = 0;
  pixman_image_t* dst_ = nullptr;
  pixman_image_t* coverage_ = nullptr;  // a8, triangle coverage of the box being drawn, from its corner
  pixman_image_t* tinted_ = nullptr;    // premultiplied scratch for tinted textures, from the box's corner
  int maskX_ = 0, maskY_ = 0;           // where the coverage mask's corner is on the screen
  struct QuadPlan {
    size_t command = 0;
    int index = 0;
    pixman_box32_t box{}, opaque{};  // drawn box (clipped) and where it replaces the pixels
    bool hidden = false;
    int region = -1;  // into regions_: the part that shows
  };
  std::vector<QuadPlan> plans_;
  size_t planCursor_ = 0;
  std::vector<pixman_region32_t> regions_;
  size_t regionsUsed_ = 0;
  const DrawCommand* currentCmd_ = nullptr;
  size_t currentCommand_ = 0;
  std::unordered_map<uint64_t, TextureCopy> textures_;
  std::unordered_map<uint64_t, pixman_image_t*> solids_;
  // Triangles waiting to be composited together: one texture, colour and texture mapping.
  std::vector<pixman_trap_t> traps_;
  std::vector<Quad> quads_;
  std::vector<uint32_t> rowSums_;  // one pixel row of a quad's samples, per column
  TextureCopy* pendingTex_ = nullptr;
  SDL_Color pendingColor_{};
  Affine pendingMap_{};
  int boxX0_ = 0, boxY0_ = 0, boxX1_ = 0, boxY1_ = 0;
  int composites_ = 0;
};

}  // namespace engine
