/*
 * Turns characters and shaped runs of text into pixels packed on shared atlas pages, each with the
 * metrics and texture coordinates needed to draw it. Single characters go through SDL_ttf: Glyph
 * walks a chain of fonts on a cache miss and keeps the result. Runs go through HarfBuzz and a
 * separate FreeType instance: ShapeRun picks one font, splits the shaped glyphs into clusters and
 * caches one merged picture per cluster. Both paths take their space from Pack, which may empty
 * the atlas and both caches on the way, so results hold their page by shared pointer. Nothing here
 * locks, so calls must not overlap between threads.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Debug.h"

namespace engine {

namespace {
const char* kFontDirs[] = {"/usr/share/fonts/truetype/noto/", "/usr/share/fonts/opentype/noto/",
                           "/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/dejavu/",
                           "/usr/share/fonts/truetype/liberation/"};
// Latin, Cyrillic and Vietnamese first, then Chinese, Japanese and Korean, Thai, Hindi, Arabic; DejaVu
// carries the Arabic presentation forms that shaping produces, the emoji font comes last.
const char* kChain[] = {"NotoSans-Regular.ttf",          "NotoSansCJK-Regular.ttc",  "NotoSansThai-Regular.ttf",
                        "NotoSansDevanagari-Regular.ttf", "NotoSansArabic-Regular.ttf", "DejaVuSans.ttf",
                        "NotoColorEmoji.ttf"};
constexpr int kEmojiSize = 109;  // the colour emoji font only opens at its bitmap size

// Folders are tried in kFontDirs order and the first hit wins. ChainFor drops an empty result, so
// a font that is not installed only shortens the chain.
std::string FindFile(const std::string& file) {
  for (const char* d : kFontDirs) {
    std::string p = std::string(d) + file;
    if (std::filesystem::exists(p)) return p;
  }
  return {};
}
bool IsEmojiFile(const std::string& f) { return f.find("ColorEmoji") != std::string::npos; }

// Joiners steer a conjunct; fonts need not map them, the shaper understands them anyway.
bool IsJoiner(char32_t c) { return c == 0x200C || c == 0x200D; }

// Floor division for 26.6 fixed-point pixel positions that may be negative.
int FloorPx(long v) { return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }

}  // namespace

// HarfBuzz answers with glyph ids of one face, so whoever draws them must ask for the same file
// and pixel size the run was shaped with.
struct FontLibrary::Shaping {
  struct Face {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
  };
  FT_Library lib = nullptr;
  std::map<std::pair<std::string, int>, Face> faces;  // by file and pixel size

  Shaping() {
    if (FT_Init_FreeType(&lib) != 0) {
      lib = nullptr;
      Debug::LogError("text: the shaping rasteriser did not start");
    }
  }
  // Each HarfBuzz font holds its own reference on its face, so it is destroyed first, then the
  // face, and the library last.
  ~Shaping() {
    for (auto& [key, f] : faces) {
      if (f.hb) hb_font_destroy(f.hb);
      if (f.face) FT_Done_Face(f.face);
    }
    if (lib) FT_Done_FreeType(lib);
  }
  Shaping(const Shaping&) = delete;
  Shaping& operator=(const Shaping&) = delete;

  // Failures are stored too, with a null face, so a bad file is tried and logged once per size.
  // Entries are never erased and map nodes do not move, so a returned pointer stays good while the
  // Shaping lives.
  const Face* Get(const std::string& file, int px) {
    auto key = std::make_pair(file, px);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.face ? &it->second : nullptr;
    Face f;
    if (lib && FT_New_Face(lib, file.c_str(), 0, &f.face) == 0 && FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px)) == 0) {
      // The pixel size has to be set before this call: HarfBuzz takes its scale from the face as
      // it is now, which makes the shaped positions 1/64 pixel units.
      f.hb = hb_ft_font_create_referenced(f.face);
    } else {
      if (f.face) FT_Done_Face(f.face);
      f.face = nullptr;
      Debug::LogError("text: cannot open font " + file + " for shaping");
    }
    auto& slot = faces[key] = f;
    return slot.face ? &slot : nullptr;
  }
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() : shaping_(std::make_unique<Shaping>()) {
  // When this stays false, Open returns null for every file: Metrics falls back to estimates and
  // Rasterise finds no glyph. Shaping has its own FreeType and does not depend on it.
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttfReady_) Debug::LogError(std::string("text: the font rasteriser did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit takes down the library they belong to.
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  shaping_.reset();
  if (ttfReady_) TTF_Quit();
}

// The Arial names are matched in any letter case and before the disk is looked at, so a local file
// called arial.ttf does not replace Liberation Sans. Other names are used as written, first as a
// path, then as a file in the font folders.
std::string FontLibrary::Resolve(const std::string& name) const {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "arial" || lower == "arial.ttf") return FindFile("LiberationSans-Regular.ttf");
  if (lower == "arial bold" || lower == "arialbd.ttf") return FindFile("LiberationSans-Bold.ttf");
  if (std::filesystem::exists(name)) return name;
  std::string found = FindFile(name);
  return found;
}

// The order is the priority: the font itself, its own fallbacks, then the built-in chain. A file
// named twice keeps its earliest place.
std::vector<std::string> FontLibrary::ChainFor(const Font* font) const {
  std::vector<std::string> out;
  auto add = [&](const std::string& f) {
    if (!f.empty() && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  };
  if (font) {
    add(Resolve(font->path.empty() ? font->name : font->path));
    for (auto& f : font->fallbacks) add(Resolve(f));
  }
  for (const char* f : kChain) add(FindFile(f));
  return out;
}

// The style is set on the handle itself, so each file, size and style needs its own. A null result
// is cached as well, which keeps a broken font from being reopened and logged for every character.
TTF_Font* FontLibrary::Open(const std::string& file, int size, int style) {
  if (!ttfReady_) return nullptr;
  // This comes before the key is built, so every requested size and style of the emoji font shares
  // one handle; Rasterise does the scaling.
  if (IsEmojiFile(file)) {
    size = kEmojiSize;
    style = 0;
  }
  auto key = std::make_tuple(file, size, style);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (!f) Debug::LogError("text: cannot open font " + file + ": " + TTF_GetError());
  if (f && style) TTF_SetFontStyle(f, style);
  fonts_[key] = f;
  return f;
}

FontMetrics FontLibrary::Metrics(const Font* font, int px, int style) {
  for (const std::string& file : ChainFor(font)) {
    // The emoji font is open at its fixed size, so its line metrics would not match px.
    if (IsEmojiFile(file)) continue;
    if (TTF_Font* f = Open(file, px, style))
      return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
              static_cast<float>(TTF_FontLineSkip(f))};
  }
  // With no usable font the layout still gets plausible numbers: px = 20 gives ascent 16, descent
  // -4 and line height 24.
  return {px * 0.8f, -px * 0.2f, px * 1.2f};
}

// Characters no font has are cached too, so the chain is searched once for them. The returned
// reference points into glyphs_ and dies when ClearAtlas empties it, so copy the result before
// asking for more glyphs.
const GlyphInfo& FontLibrary::Glyph(const Font* font, char32_t cp, int px, int style) {
  std::string primary = font ? (font->path.empty() ? font->name : font->path) : std::string();
  auto key = std::make_tuple(primary, cp, px, style);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo g = Rasterise(ChainFor(font), cp, px, style);
  // Inserting only after Rasterise matters: packing may have cleared glyphs_, and the entry must
  // land in the refilled cache.
  return glyphs_.emplace(key, g).first->second;
}

// Fills the last page in rows (shelves) from the top, with one empty pixel around each picture so
// neighbours do not bleed in when sampled. On success the picture is on pages_.back(), so callers
// must use that page before packing again.
bool FontLibrary::Pack(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0) return false;
  auto fits = [&] {
    if (pages_.empty()) return false;
    const Texture2D& page = *pages_.back();
    // The row is full, so a new one starts below its tallest picture. If there is no height left
    // for that either, the shelf state is left untouched and a new page is needed.
    if (shelfX_ + w + 1 > page.width()) {
      if (shelfY_ + shelfH_ + 1 + h + 1 > page.height()) return false;
      shelfX_ = 1;
      shelfY_ += shelfH_ + 1;
      shelfH_ = 0;
    }
    return shelfY_ + h + 1 <= page.height();
  };
  if (!fits()) {
    // Earlier pages stay as they are: what is packed there never moves.
    const long long side = std::max({kPageSize, w + 2, h + 2});
    // The budget covers all pages together. Going over it drops everything, and the picture being
    // packed then becomes the first on a fresh page.
    if (pagePixels_ + side * side > kPagePixelBudget && !pages_.empty()) ClearAtlas();
    if (side * side > kPagePixelBudget) return false;
    // The extra 2 is the border: a picture 3000 wide on a page 3002 wide starts at 1, and 1 + 3000
    // + 1 just fits.
    AddPage(w + 2, h + 2);
    if (!fits()) return false;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void FontLibrary::AddPage(int minW, int minH) {
  const int side = std::max({kPageSize, minW, minH});
  pages_.push_back(std::make_shared<Texture2D>(side, side, "glyph atlas " + std::to_string(pages_.size())));
  pagePixels_ += static_cast<long long>(side) * side;
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
}

// Both caches must go together with the pages, since their entries hold coordinates on them. The
// new generation number tells results from before the clearing apart from later ones.
void FontLibrary::ClearAtlas() {
  // The old pages are only let go, not wiped: texts laid out on them earlier in this frame hold
  // them and draw from them until they are rebuilt.
  glyphs_.clear();
  clusters_.clear();
  pages_.clear();
  pagePixels_ = 0;
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  ++generation_;
  Debug::LogWarning("text: glyph atlas full, starting over");
}

// The first font in the chain that has the character and gives its metrics decides the result. If
// rendering or packing then fails, the glyph keeps its advance but gets no page, so text still
// spaces correctly.
GlyphInfo FontLibrary::Rasterise(const std::vector<std::string>& chain, char32_t cp, int px, int style) {
  GlyphInfo g;
  if (px <= 0) return g;
  for (const std::string& file : chain) {
    TTF_Font* f = Open(file, px, style);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
    const bool emoji = IsEmojiFile(file);
    // Emoji are drawn at 109 and shrunk: px = 32 gives a scale of about 0.294, applied to advance,
    // size and offsets alike. Other fonts are already at px.
    const float scale = emoji ? static_cast<float>(px) / kEmojiSize : 1.f;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
    g.found = true;
    g.colored = emoji;
    g.advance = adv * scale;
    // Blanks need only their advance, so they take no atlas space.
    if (cp == U' ' || cp == U'\t' || cp == 0x3000 || cp < 0x20) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Trim the empty margin so the atlas holds only inked pixels.
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (p[y * s->pitch + x * 4 + 3]) {
          x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
        }
    if (x1 < 0) {
      SDL_FreeSurface(s);
      return g;
    }
    int sw = x1 - x0 + 1, sh = y1 - y0 + 1;
    // Rounded to whole pixels, but at least 1, so a tiny mark does not vanish when shrunk.
    int dw = std::max(1, static_cast<int>(sw * scale + 0.5f)), dh = std::max(1, static_cast<int>(sh * scale + 0.5f));
    int ax, ay;
    if (!Pack(dw, dh, ax, ay)) {
      SDL_FreeSurface(s);
      return g;
    }
    const std::shared_ptr<Texture2D>& page = pages_.back();
    auto& dst = page->mutablePixels();
    const int A = page->width();
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // Area average over the source pixels this one covers (the emoji bitmap shrinks a lot).
        int sx0 = x0 + static_cast<int>(x / scale), sx1 = x0 + std::max(static_cast<int>((x + 1) / scale), static_cast<int>(x / scale) + 1);
        // At scale 0.294 target pixel 0 covers source pixels 0 to 2 and pixel 1 covers 3 to 5. At
        // scale 1 each covers exactly one, so the average is a plain copy; the + 1 keeps the range
        // from being empty when enlarging.
        int sy0 = y0 + static_cast<int>(y / scale), sy1 = y0 + std::max(static_cast<int>((y + 1) / scale), static_cast<int>(y / scale) + 1);
        sx1 = std::min(sx1, x1 + 1);
        sy1 = std::min(sy1, y1 + 1);
        unsigned acc[4] = {0, 0, 0, 0}, n = 0;
        for (int yy = sy0; yy < sy1; ++yy)
          for (int xx = sx0; xx < sx1; ++xx) {
            const uint8_t* q = p + yy * s->pitch + xx * 4;
            unsigned a = q[3];
            acc[0] += q[0] * a; acc[1] += q[1] * a; acc[2] += q[2] * a; acc[3] += a;
            ++n;
          }
        uint8_t* o = &dst[static_cast<size_t>(((ay + y) * A + ax + x) * 4)];
        if (n == 0 || acc[3] == 0) { o[0] = o[1] = o[2] = 255; o[3] = 0; continue; }
        // Colour is weighted by alpha so clear pixels do not darken edges: one opaque red and one
        // clear pixel average to full red at alpha 127.
        o[0] = static_cast<uint8_t>(acc[0] / acc[3]);
        o[1] = static_cast<uint8_t>(acc[1] / acc[3]);
        o[2] = static_cast<uint8_t>(acc[2] / acc[3]);
        o[3] = static_cast<uint8_t>(acc[3] / n);
      }
    // The rendered surface's top is the font's ascent above the baseline; its left the pen position
    // moved by a negative left bearing.
    float ascent = static_cast<float>(TTF_FontAscent(f));
    float left = static_cast<float>(std::min(0, minx));
    g.minX = (left + x0) * scale;
    g.maxX = g.minX + dw;
    // Heights are measured up from the baseline. With scale 1, ascent 30 and 8 empty rows on top,
    // maxY is 22; a 22 row glyph then ends at 0, on the baseline.
    g.maxY = (ascent - y0) * scale;
    g.minY = g.maxY - dh;
    const float H = static_cast<float>(page->height());
    g.u0 = static_cast<float>(ax) / A;
    g.u1 = static_cast<float>(ax + dw) / A;
    // v runs upward here while rows run downward, so the top row gives the larger value: ay = 1
    // and dh = 10 on a 100 row page give v1 = 0.99 and v0 = 0.89.
    g.v1 = 1.f - static_cast<float>(ay) / H;
    g.v0 = 1.f - static_cast<float>(ay + dh) / H;
    g.page = page;
    SDL_FreeSurface(s);
    return g;
  }
  return g;
}

// Stores coverage as white with alpha, the same form as ordinary glyphs, so the text colour can
// tint both.
bool FontLibrary::UploadCoverage(int w, int h, const std::vector<uint8_t>& coverage, int& ax, int& ay) {
  if (!Pack(w, h, ax, ay)) return false;
  Texture2D& page = *pages_.back();
  auto& dst = page.mutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* o = &dst[static_cast<size_t>(((ay + y) * page.width() + ax + x) * 4)];
      o[0] = o[1] = o[2] = 255;
      o[3] = coverage[static_cast<size_t>(y * w + x)];
    }
  return true;
}

std::string FontLibrary::ShapingFile(const Font* font, const std::u32string& run, int px, int style, bool& synthBold) {
  // The first font that has every letter of the run shapes all of it: mixing fonts inside a
  // syllable would break the font's own conjunct and mark rules.
  std::string file;
  for (const std::string& f : ChainFor(font)) {
    if (IsEmojiFile(f)) continue;
    const Shaping::Face* face = shaping_->Get(f, px);
    if (!face) continue;
    bool all = true;
    for (char32_t c : run)
      if (!IsJoiner(c) && FT_Get_Char_Index(face->face, c) == 0) { all = false; break; }
    if (all) { file = f; break; }
  }
  if (file.empty()) return file;
  // A real bold cut of the font draws better than emboldened outlines.
  synthBold = (style & 1) != 0;
  // NotoSans-Regular.ttf becomes NotoSans-Bold.ttf. If that file is absent or does not open,
  // synthBold stays true and RenderCluster thickens the regular outlines.
  if (synthBold) {
    std::string bold = file;
    size_t at = bold.rfind("-Regular.");
    if (at != std::string::npos) {
      bold.replace(at, 9, "-Bold.");
      if (std::filesystem::exists(bold) && shaping_->Get(bold, px)) {
        file = bold;
        synthBold = false;
      }
    }
  }
  return file;
}

// Draws each glyph into its own coverage bitmap, placed relative to the cluster's pen start. The
// pixels are copied out because the face has a single glyph slot that the next load overwrites.
// Glyphs without an outline or without ink add no part.
std::vector<FontLibrary::Coverage> FontLibrary::RenderCluster(const std::string& file, int px, int style, bool synthBold,
                                                              const std::vector<PlacedGlyph>& glyphs) {
  std::vector<Coverage> parts;
  const Shaping::Face* face = shaping_->Get(file, px);
  if (!face) return parts;
  for (const PlacedGlyph& pg : glyphs) {
    FT_Face f = face->face;
    if (FT_Load_Glyph(f, pg.id, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 || f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    FT_Outline* outline = &f->glyph->outline;
    // The strength is in 1/64 pixel and grows with the size: px = 48 gives 128, which is 2 pixels.
    if (synthBold) FT_Outline_Embolden(outline, px * 64 / 24);
    if (style & 2) {
      // Slants by about 0.21 pixels per pixel of height, so a point 20 above the baseline moves
      // some 4 to the right. It is done before the translation, so the slant pivots on the glyph's
      // own baseline.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
      FT_Outline_Transform(outline, &shear);
    }
    // Keep the sub-pixel part of the shaped position so marks sit where the font put them.
    FT_Outline_Translate(outline, pg.x - FloorPx(pg.x) * 64, pg.y - FloorPx(pg.y) * 64);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = f->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0) continue;
    Coverage c;
    // The whole pixels left out of the translation come back here: x = 100 (in 1/64) moves the
    // outline by 36 and adds 1 to the bitmap's left edge. Negative positions round down, so the
    // remainder is never negative.
    c.left = FloorPx(pg.x) + f->glyph->bitmap_left;
    c.top = FloorPx(pg.y) + f->glyph->bitmap_top;
    c.w = static_cast<int>(bm.width);
    c.h = static_cast<int>(bm.rows);
    c.alpha.resize(static_cast<size_t>(c.w * c.h));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) c.alpha[static_cast<size_t>(y * c.w + x)] = bm.buffer[y * bm.pitch + x];
    parts.push_back(std::move(c));
  }
  return parts;
}

// Joins the parts of a cluster into one picture so it draws as a single quad. An empty list, such
// as a space, yields only the advance.
GlyphInfo FontLibrary::MergeCluster(const std::vector<Coverage>& parts, float advance) {
  GlyphInfo g;
  g.found = true;
  g.advance = advance;
  if (parts.empty()) return g;
  int l = parts[0].left, r = l, t = parts[0].top, b = t;
  for (const Coverage& c : parts) {
    l = std::min(l, c.left);
    r = std::max(r, c.left + c.w);
    t = std::max(t, c.top);
    b = std::min(b, c.top - c.h);
  }
  const int w = r - l, h = t - b;
  std::vector<uint8_t> merged(static_cast<size_t>(w * h), 0);
  for (const Coverage& c : parts)
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // Tops count upward: with a base of top 20 and a mark of top 30, t is 30, so the mark
        // starts at row 0 and the base at row 10. Taking the maximum keeps overlapping strokes
        // from adding up or overflowing a byte.
        uint8_t& m = merged[static_cast<size_t>((t - c.top + y) * w + (c.left - l + x))];
        m = std::max(m, c.alpha[static_cast<size_t>(y * c.w + x)]);
      }
  int ax = 0, ay = 0;
  if (UploadCoverage(w, h, merged, ax, ay)) {
    const std::shared_ptr<Texture2D>& page = pages_.back();
    const float A = static_cast<float>(page->width()), H = static_cast<float>(page->height());
    g.minX = static_cast<float>(l);
    g.maxX = static_cast<float>(r);
    g.maxY = static_cast<float>(t);
    g.minY = static_cast<float>(b);
    g.u0 = ax / A;
    g.u1 = (ax + w) / A;
    g.v1 = 1.f - ay / H;
    g.v0 = 1.f - (ay + h) / H;
    g.page = page;
  }
  return g;
}

// On success the clusters cover the whole run in order, without gaps. On false, out is empty and
// the run has not been shaped.
bool FontLibrary::ShapeRun(const Font* font, const std::u32string& run, int px, int style, std::vector<ShapedCluster>& out) {
  out.clear();
  if (run.empty() || px <= 0) return false;
  bool synthBold = false;
  const std::string file = ShapingFile(font, run, px, style, synthBold);
  if (file.empty()) return false;
  const Shaping::Face* face = shaping_->Get(file, px);
  if (!face) return false;

  std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buf(hb_buffer_create(), &hb_buffer_destroy);
  const int n = static_cast<int>(run.size());
  hb_buffer_add_utf32(buf.get(), reinterpret_cast<const uint32_t*>(run.data()), n, 0, n);
  hb_buffer_guess_segment_properties(buf.get());
  // Guessing fills in script and language, but it would choose right-to-left for Arabic, and the
  // loop below needs cluster numbers that rise.
  hb_buffer_set_direction(buf.get(), HB_DIRECTION_LTR);
  hb_shape(face->hb, buf.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf.get(), &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf.get(), &count);
  if (count == 0) return false;

  for (unsigned i = 0; i < count;) {
    unsigned j = i;
    while (j < count && info[j].cluster == info[i].cluster) ++j;
    // Cluster numbers are indices into run. For three characters, glyph clusters 0, 0, 2 give one
    // cluster of two characters from 0 and one of one character from 2, the last ending at n.
    const int first = static_cast<int>(info[i].cluster);
    const int next = j < count ? static_cast<int>(info[j].cluster) : n;
    // Left-to-right clusters only grow; anything else means the run cannot be split into characters.
    if (next <= first || (out.empty() && first != 0)) {
      out.clear();
      return false;
    }
    ShapedCluster sc;
    sc.first = first;
    sc.count = next - first;
    std::vector<PlacedGlyph> glyphs;
    // The key lists glyph ids and positions from a pen starting at 0, so the same cluster is drawn
    // once and reused wherever it occurs in a text.
    std::string key = file + '|' + std::to_string(px) + '|' + std::to_string(style);
    long pen = 0;
    for (unsigned k = i; k < j; ++k) {
      glyphs.push_back({info[k].codepoint, pen + pos[k].x_offset, pos[k].y_offset});
      key += '|' + std::to_string(info[k].codepoint) + ',' + std::to_string(pen + pos[k].x_offset) + ',' +
             std::to_string(pos[k].y_offset);
      pen += pos[k].x_advance;
    }
    sc.advance = static_cast<float>(pen) / 64.f;
    auto cached = clusters_.find(key);
    if (cached == clusters_.end())
      cached = clusters_.emplace(key, MergeCluster(RenderCluster(file, px, style, synthBold, glyphs), sc.advance)).first;
    // A copy, so clusters already in out keep their page even if a later one in this run makes the
    // atlas start over.
    sc.glyph = cached->second;
    out.push_back(sc);
    i = j;
  }
  return true;
}


}  // namespace engine
