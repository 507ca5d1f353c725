#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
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

std::string FindFile(const std::string& file) {
  for (const char* d : kFontDirs) {
    std::string p = std::string(d) + file;
    if (std::filesystem::exists(p)) return p;
  }
  return {};
}
bool IsEmojiFile(const std::string& f) { return f.find("ColorEmoji") != std::string::npos; }
}  // namespace

FontLibrary& FontLibrary::Get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttfReady_) Debug::LogError(std::string("text: the font rasteriser did not start: ") + TTF_GetError());
  atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, "glyph atlas");
}

FontLibrary::~FontLibrary() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

std::string FontLibrary::Resolve(const std::string& name) const {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "arial" || lower == "arial.ttf") return FindFile("LiberationSans-Regular.ttf");
  if (lower == "arial bold" || lower == "arialbd.ttf") return FindFile("LiberationSans-Bold.ttf");
  if (std::filesystem::exists(name)) return name;
  std::string found = FindFile(name);
  return found;
}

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

TTF_Font* FontLibrary::Open(const std::string& file, int size, int style) {
  if (!ttfReady_) return nullptr;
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
    if (IsEmojiFile(file)) continue;
    if (TTF_Font* f = Open(file, px, style))
      return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
              static_cast<float>(TTF_FontLineSkip(f))};
  }
  return {px * 0.8f, -px * 0.2f, px * 1.2f};
}

const GlyphInfo& FontLibrary::Glyph(const Font* font, char32_t cp, int px, int style) {
  std::string primary = font ? (font->path.empty() ? font->name : font->path) : std::string();
  auto key = std::make_tuple(primary, cp, px, style);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo g = Rasterise(ChainFor(font), cp, px, style);
  return glyphs_.emplace(key, g).first->second;
}

bool FontLibrary::Pack(int w, int h, int& x, int& y) {
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void FontLibrary::ClearAtlas() {
  glyphs_.clear();
  auto& px = atlas_->mutablePixels();
  std::fill(px.begin(), px.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  ++generation_;
  Debug::LogWarning("text: glyph atlas full, starting over");
}

GlyphInfo FontLibrary::Rasterise(const std::vector<std::string>& chain, char32_t cp, int px, int style) {
  GlyphInfo g;
  if (px <= 0) return g;
  for (const std::string& file : chain) {
    TTF_Font* f = Open(file, px, style);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
    const bool emoji = IsEmojiFile(file);
    const float scale = emoji ? static_cast<float>(px) / kEmojiSize : 1.f;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
    g.found = true;
    g.colored = emoji;
    g.advance = adv * scale;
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
    int dw = std::max(1, static_cast<int>(sw * scale + 0.5f)), dh = std::max(1, static_cast<int>(sh * scale + 0.5f));
    int ax, ay;
    if (!Pack(dw, dh, ax, ay)) {
      ClearAtlas();
      if (!Pack(dw, dh, ax, ay)) {
        SDL_FreeSurface(s);
        return g;
      }
    }
    auto& dst = atlas_->mutablePixels();
    const int A = kAtlasSize;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // Area average over the source pixels this one covers (the emoji bitmap shrinks a lot).
        int sx0 = x0 + static_cast<int>(x / scale), sx1 = x0 + std::max(static_cast<int>((x + 1) / scale), static_cast<int>(x / scale) + 1);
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
    g.maxY = (ascent - y0) * scale;
    g.minY = g.maxY - dh;
    g.u0 = static_cast<float>(ax) / A;
    g.u1 = static_cast<float>(ax + dw) / A;
    g.v1 = 1.f - static_cast<float>(ay) / A;
    g.v0 = 1.f - static_cast<float>(ay + dh) / A;
    SDL_FreeSurface(s);
    return g;
  }
  return g;
}

const std::shared_ptr<Texture2D>& FontLibrary::atlas() { return atlas_; }
void FontLibrary::Flush() {}

}  // namespace engine
