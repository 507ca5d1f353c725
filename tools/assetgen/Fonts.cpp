/*
 * Loads fonts by kind and turns single glyphs and lines of text into images. Glyph and Text both
 * get their handles from Open, which tries the listed files in order and keeps each result until
 * the destructor closes it. Failures do not throw: they clear ok_, overwrite error_ with the
 * latest message and let drawing go on with an empty or plainer image, so a caller has to look at
 * ok() afterwards.
 */
#include "Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {
uint32_t FirstCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  auto c = static_cast<unsigned char>(s[0]);
  // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, anything
  // else is taken as four. For C3 A9, n is 2 and 0x03 shifted by six plus 0x29 gives U+00E9.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
  for (int i = 1; i < n && i < static_cast<int>(s.size()); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
  return cp;
}
}  // namespace

Fonts::Fonts(const nlohmann::json& fontList) : list_(fontList) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    ok_ = false;
    error_ = std::string("TTF_Init: ") + TTF_GetError();
  }
}

Fonts::~Fonts() {
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* Fonts::Open(const std::string& kind, int faceIndex, int size, int outline) {
  auto key = std::make_tuple(kind, faceIndex, size, outline);
  // A failed open is stored as null too, so a missing font is searched for and reported once per
  // key.
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (list_.contains(kind))
    for (const auto& p : list_[kind]) {
      std::string file = p.get<std::string>();
      if (!std::filesystem::exists(file)) continue;
      font = TTF_OpenFontIndex(file.c_str(), size, faceIndex);
      if (font) break;
    }
  if (!font) {
    std::fprintf(stderr, "assetgen: no usable font of kind %s at size %d\n", kind.c_str(), size);
    ok_ = false;
    error_ = "missing font " + kind;
  } else {
    // The outline is set on the handle itself, which is why it is part of the key: plain and
    // outlined text cannot share one.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Scripts whose letters join or reorder need the shaper told what they are.
    if (kind == "arabic") {
      TTF_SetFontScriptName(font, "Arab");
      TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    } else if (kind == "thai") {
      TTF_SetFontScriptName(font, "Thai");
    } else if (kind == "devanagari") {
      TTF_SetFontScriptName(font, "Deva");
    }
  }
  open_[key] = font;
  return font;
}

const Image& Fonts::Glyph(const std::string& utf8) {
  if (auto it = glyphs_.find(utf8); it != glyphs_.end()) return it->second;
  uint32_t cp = FirstCodePoint(utf8);
  // Colour emoji first; a symbol the emoji font lacks comes from the text font in dark grey.
  struct Face {
    const char* kind;
    int size;
    SDL_Color colour;
  };
  for (const Face& face : {Face{"emoji", 109, {255, 255, 255, 255}}, Face{"latin", 110, {70, 70, 80, 255}}}) {
    TTF_Font* f = Open(face.kind, 0, face.size, 0);
    if (!f || !TTF_GlyphIsProvided32(f, cp)) continue;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, face.colour);
    Image img = FromSurface(s);
    SDL_FreeSurface(s);
    return glyphs_[utf8] = std::move(img);
  }
  std::fprintf(stderr, "assetgen: no font has the glyph %s (U+%04X)\n", utf8.c_str(), cp);
  ok_ = false;
  error_ = "missing glyph " + utf8;
  // The empty image is cached like a real one, so later requests skip the search and the message.
  return glyphs_[utf8] = Image{};
}

Image Fonts::Text(const std::string& kind, int faceIndex, int size, const std::string& utf8, RGBA colour,
                  int outlinePx, RGBA outline) {
  TTF_Font* f = Open(kind, faceIndex, size, 0);
  if (!f) return {};
  // Rounds a channel in 0..1 to the nearest byte, 0.5 giving 128. Alpha is not taken from either
  // colour; the text is rendered opaque.
  auto c8 = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{c8(colour.r), c8(colour.g), c8(colour.b), 255});
  Image fill = FromSurface(s);
  SDL_FreeSurface(s);
  if (outlinePx <= 0) return fill;
  TTF_Font* fo = Open(kind, faceIndex, size, outlinePx);
  if (!fo) return fill;
  SDL_Surface* so = TTF_RenderUTF8_Blended(fo, utf8.c_str(), SDL_Color{c8(outline.r), c8(outline.g), c8(outline.b), 255});
  Image out = FromSurface(so);
  SDL_FreeSurface(so);
  // The outlined rendering is larger by the outline on every side.
  out.Draw(fill, static_cast<float>(outlinePx), static_cast<float>(outlinePx), static_cast<float>(fill.w()),
           static_cast<float>(fill.h()));
  return out;
}

}  // namespace assetgen
