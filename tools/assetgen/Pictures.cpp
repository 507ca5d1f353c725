/*
 * Paints the pictures of the manifest from shapes, gradients and font glyphs. Make is the way in:
 * it matches the item's recipe name, reads the values that filled its path and the options of its
 * entry, then paints directly or calls the method for that kind of picture. Painting goes back to
 * front, so the order of the drawing calls decides what covers what. Backgrounds scatter their
 * shapes with a generator seeded from the theme or scene number, so adding or moving a draw
 * changes everything painted after it.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Seeded so every build paints the same scatter of shapes.
class Rng {
 public:
  // The multiplication spreads neighbouring seeds apart, and the added constant gives seed 0 a
  // non-zero state. Next needs that, since shifting and xoring zero yields zero again.
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The low 24 bits fit a float exactly, so the result lies in 0..1 and stays below 1 without
    // rounding up to it.
    return (s_ & 0xffffff) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t s_;
};

RGBA Hsv(float h, float s, float v, float a = 1) {
  // The double fmod brings any hue, negative ones included, into one turn before it is split into
  // six sectors. A hue of -30 becomes 330, then 5.5: sector 5, the default case, with f at 0.5.
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
  int i = static_cast<int>(h);
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

// This and the three readers below treat a value of the wrong type like a missing one, so a
// mistyped option gives the default and no error.
RGBA J(const nlohmann::json& e, const char* key, const std::string& fallback) {
  return Hex(e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : fallback);
}

int Int(const nlohmann::json& e, const char* key, int fallback) {
  return e.contains(key) && e[key].is_number() ? e[key].get<int>() : fallback;
}

bool Bool(const nlohmann::json& e, const char* key, bool fallback) {
  return e.contains(key) && e[key].is_boolean() ? e[key].get<bool>() : fallback;
}

std::string Str(const nlohmann::json& e, const char* key) {
  return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
}

// Keeps only what lies inside a rounded rectangle covering the whole picture.
void ClipRounded(Image& img, float radius) {
  for (int y = 0; y < img.h(); ++y)
    for (int x = 0; x < img.w(); ++x) {
      // The distance is taken at the pixel's centre and is negative inside. Half a pixel either
      // side of the edge becomes a ramp: -0.5 keeps the full alpha, 0 keeps half and 0.5 clears
      // it, which smooths the corners.
      float d = SdRoundRect(x + 0.5f, y + 0.5f, img.w() / 2.0f, img.h() / 2.0f, img.w() / 2.0f, img.h() / 2.0f, radius);
      img.at(x, y).a *= std::clamp(0.5f - d, 0.0f, 1.0f);
    }
}

void Sparkle(Image& img, float cx, float cy, float r, RGBA c) {
  // Eight corners alternate between the full radius on the axes and 0.22 of it in x and y on the
  // diagonals, which pinches the shape into a four-pointed star.
  img.FillPolygon({{cx, cy - r}, {cx + r * 0.22f, cy - r * 0.22f}, {cx + r, cy}, {cx + r * 0.22f, cy + r * 0.22f},
                   {cx, cy + r}, {cx - r * 0.22f, cy + r * 0.22f}, {cx - r, cy}, {cx - r * 0.22f, cy - r * 0.22f}},
                  Solid(c));
}

}  // namespace

int Painter::groupCount() const {
  return manifest_.raw.contains("tileGroups") ? static_cast<int>(manifest_.raw["tileGroups"].size()) : 0;
}

std::string Painter::GroupName(int group) const { return Str(Group(group), "theme"); }

// Groups count from one. A number out of range gives an empty object, static so that the reference
// stays valid, and callers then fall back to their default colours and no glyphs.
const nlohmann::json& Painter::Group(int group) const {
  static const nlohmann::json empty = nlohmann::json::object();
  if (group < 1 || group > groupCount()) return empty;
  return manifest_.raw["tileGroups"][static_cast<size_t>(group - 1)];
}

void Painter::GlyphInto(Image& img, const std::string& glyph, float cx, float cy, float size, float alpha,
                        float squeezeX) {
  const Image& g = fonts_.Glyph(glyph);
  // A glyph that no font has comes back with no width. Leaving here keeps the picture as it was
  // and avoids a division by zero below.
  if (g.w() == 0) return;
  // The longer side is fitted to size and the proportions are kept: a 100 by 50 glyph at size 80
  // is drawn 80 by 40. squeezeX then narrows the width alone, around the same centre.
  float scale = size / static_cast<float>(std::max(g.w(), g.h()));
  float w = g.w() * scale * squeezeX, h = g.h() * scale;
  img.Draw(g, cx - w / 2, cy - h / 2, w, h, alpha);
}

// x, y and size describe the face only; the edge and shadow hang below it. For a 112 face at y 4
// the depth is 9.52, so the edge ends near 125.5 and the shadow near 128.5, which leaves the rest
// of a 136 high picture for the blur.
void Painter::TileBody(Image& img, float x, float y, float size, RGBA top, RGBA bottom, RGBA edge) {
  float r = size * 0.2f, depth = size * 0.085f;
  img.FillRoundRect(x + 1, y + depth + 3, size - 2, size, r, Solid({0, 0, 0, 0.28f}), 4.0f);
  img.FillRoundRect(x, y + depth, size, size, r, Vertical(Shade(edge, 1.1f), Shade(edge, 0.8f), y + depth, y + size + depth));
  img.FillRoundRect(x, y, size, size, r, Vertical(top, bottom, y, y + size));
  // A light inner line and a soft darker lower rim give the face its rounded, pressable look.
  img.StrokeRoundRect(x + 3, y + 3, size - 6, size - 6, r - 3, 2.0f, Solid({1, 1, 1, 0.7f}));
  img.StrokeRoundRect(x + 1, y + 1, size - 2, size - 2, r - 1, 1.5f, Solid(WithAlpha(Shade(edge, 0.8f), 0.45f)));
}

Image Painter::Tile(int group, int kind) {
  const auto& g = Group(group);
  Image img(124, 136);
  RGBA edge = J(g, "edge", "#d9b98a");
  TileBody(img, 6, 4, 112, Hex("#fffdf7"), Hex("#f6ead6"), edge);
  std::string glyph;
  // kind counts from one. The range check has to come first, because indexing a const JSON array
  // past its end is undefined. A kind without a glyph leaves a blank tile.
  if (g.contains("glyphs") && kind >= 1 && kind <= static_cast<int>(g["glyphs"].size()))
    glyph = g["glyphs"][static_cast<size_t>(kind - 1)].get<std::string>();
  if (!glyph.empty()) {
    // A faint drop shadow under the picture lifts it off the face.
    Image layer(124, 136);
    // 62, 60 is the middle of the face (6 + 56, 4 + 56), not of the picture. The glyph gets a
    // layer of its own so that the silhouette takes its shape alone, without the tile.
    GlyphInto(layer, glyph, 62, 60, 82);
    img.Draw(layer.Silhouette({0.25f, 0.18f, 0.1f, 0.35f}, 4), 0, 3, 124, 136);
    img.Draw(layer, 0, 0, 124, 136);
  }
  return img;
}

// Kinds 1000 and 1001 have their own faces; any other number gets the butterfly. Each branch must
// set rim, which colours the halo after them.
Image Painter::Special(int kind) {
  Image body(124, 136);
  RGBA rim;
  if (kind == 1000) {
    rim = Hex("#ffe45c");
    TileBody(body, 6, 4, 112, Hex("#c9a2ff"), Hex("#7d4ae8"), Hex("#5a2fb8"));
    // A little prize wheel: eight bright segments around a hub.
    const char* seg[] = {"#ff5a5f", "#ffb400", "#3ec46d", "#3d8fe8", "#ff7ac3", "#ffe45c", "#20c4c4", "#9a5de0"};
    float cx = 62, cy = 60, r = 38;
    body.FillCircle(cx, cy + 2, r + 5, Solid({0, 0, 0, 0.25f}), 2);
    body.FillCircle(cx, cy, r + 5, Solid(Hex("#ffffff")));
    for (int i = 0; i < 8; ++i) {
      // A wedge is the hub plus nine points along 45 degrees of arc, close enough to look round.
      // The quarter turn taken off starts segment 0 straight up, as y grows downwards.
      std::vector<Point> wedge{{cx, cy}};
      for (int k = 0; k <= 8; ++k) {
        float a = (i + k / 8.0f) * kPi / 4 - kPi / 2;
        wedge.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      body.FillPolygon(wedge, Solid(Hex(seg[i])));
    }
    // The hub goes over the wedges to hide the point where their tips meet.
    body.FillCircle(cx, cy, 9, Solid(Hex("#ffffff")));
    body.FillCircle(cx, cy, 5, Solid(Hex("#7d4ae8")));
    // The pointer's tip reaches 4 px into the wheel, so it has to be painted after the segments.
    body.FillPolygon({{cx - 7, cy - r - 10}, {cx + 7, cy - r - 10}, {cx, cy - r + 4}}, Solid(Hex("#ff3b30")));
  } else if (kind == 1001) {
    rim = Hex("#fff6c2");
    TileBody(body, 6, 4, 112, Hex("#fff1a6"), Hex("#f2ae00"), Hex("#b97c00"));
    Image coin = CoinDisc(84);
    // The shadow is the coin's own outline, 3 px lower. At 20, 18 the 84 px coin is centred on the
    // face's middle, 62, 60.
    body.Draw(coin.Silhouette({0.45f, 0.28f, 0, 0.45f}, 4), 20, 21, 84, 84);
    body.Draw(coin, 20, 18, 84, 84);
    Sparkle(body, 30, 24, 9, {1, 1, 1, 0.95f});
    Sparkle(body, 98, 92, 7, {1, 1, 1, 0.9f});
  } else {
    rim = Hex("#ffffff");
    TileBody(body, 6, 4, 112, Hex("#d4f3ff"), Hex("#ffc4ea"), Hex("#c77fb6"));
    Image layer(124, 136);
    GlyphInto(layer, "🦋", 62, 60, 86);
    body.Draw(layer.Silhouette({0.3f, 0.1f, 0.4f, 0.4f}, 4), 0, 3, 124, 136);
    body.Draw(layer, 0, 0, 124, 136);
    Sparkle(body, 26, 26, 8, Hex("#ffffff"));
    Sparkle(body, 100, 96, 6, Hex("#ffffff"));
  }
  // A bright halo round the whole tile sets these apart from every group's plain cream faces.
  Image img(124, 136);
  // A wide blur and then a tight one build up the glow. Both go under the body, so only what
  // spills past its outline shows.
  img.Draw(body.Silhouette(WithAlpha(rim, 1.0f), 8), 0, 0, 124, 136);
  img.Draw(body.Silhouette(WithAlpha(rim, 1.0f), 3), 0, 0, 124, 136);
  img.Draw(body, 0, 0, 124, 136);
  // The line sits 1.5 px inside the face, hence 109 for 112, and is drawn after the body so that
  // it stays visible.
  img.StrokeRoundRect(7.5f, 5.5f, 109, 109, 21, 3.0f, Solid(WithAlpha(rim, 0.9f)));
  return img;
}

Image Painter::Cover() {
  // Same outline as a tile (face plus its edge) so it can lie on top of one.
  Image img(124, 136);
  // The 112, 0.085 and 0.2 here and the 6, 4 below repeat the numbers of TileBody and its callers.
  // Change them together, or the cover no longer matches the tile under it.
  float size = 112, depth = size * 0.085f;
  img.FillRoundRect(6, 4, size, size + depth, size * 0.2f, Solid({0.05f, 0.06f, 0.12f, 0.52f}));
  return img;
}

// Every measure is a share of size, so the same coin serves from the 44 px one on the cash card to
// the 84 px one on the tile.
Image Painter::CoinDisc(int size) {
  Image img(size, size);
  float c = size / 2.0f, r = size * 0.46f;
  img.FillCircle(c, c, r, Vertical(Hex("#ffe27a"), Hex("#e09a00"), c - r, c + r));
  img.StrokeCircle(c, c, r - size * 0.03f, size * 0.04f, Solid(Hex("#b36f00")));
  // This gradient runs from dark to light, against the light to dark of the rim, so the middle
  // looks sunk into the coin.
  img.FillCircle(c, c, r * 0.72f, Vertical(Hex("#f7b500"), Hex("#ffe58f"), c - r, c + r));
  // The larger pale star goes first and shows as an outline around the smaller gold one.
  img.FillStar(c, c + size * 0.01f, r * 0.52f, r * 0.22f, 5, 0, Solid(Hex("#fff6d0")));
  img.FillStar(c, c + size * 0.02f, r * 0.4f, r * 0.17f, 5, 0, Solid(Hex("#f2a900")));
  img.FillCircle(c - r * 0.45f, c - r * 0.5f, r * 0.16f, Solid({1, 1, 1, 0.6f}), 2);
  return img;
}

Image Painter::ThemeBackground(int theme, int w, int h) {
  const auto& g = Group(theme);
  RGBA top = Hex("#ffe9d6"), bottom = Hex("#ffc9b0");
  // Both colours are needed; a group without exactly two entries keeps the peach defaults.
  if (g.contains("bg") && g["bg"].size() == 2) {
    top = Hex(g["bg"][0].get<std::string>());
    bottom = Hex(g["bg"][1].get<std::string>());
  }
  // Lengths are written for a width of 750 and scaled by this. A 220 px thumbnail has s near 0.29,
  // so its 62 px wallpaper glyphs shrink to about 18.
  float s = w / 750.0f;
  Image img(w, h);
  img.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Vertical(Shade(top, 1.15f), bottom, 0, static_cast<float>(h)));
  // The factors differ from those in SceneBackground, so a theme and a scene with the same number
  // get different seeds: 108 and 138 for number 1.
  Rng rng(static_cast<uint32_t>(theme) * 97u + 11u);
  for (int i = 0; i < 16; ++i) {
    float r = rng.Range(60, 230) * s;
    img.FillCircle(rng.Range(0, static_cast<float>(w)), rng.Range(0, static_cast<float>(h)), r,
                   Solid({1, 1, 1, rng.Range(0.08f, 0.18f)}), 6 * s + 1);
  }
  // A faint wallpaper of the theme's own pictures: the theme reads at a glance, the board stays clear.
  if (g.contains("glyphs") && !g["glyphs"].empty()) {
    float step = 150 * s;
    int k = 0;
    // Rows and columns run one step past the picture so that the edges are covered too. At 750 by
    // 1334 the step is 150, which gives ten rows of six, the odd ones moved half a step for a
    // staggered pattern.
    for (int row = 0; row * step < h + step; ++row)
      for (int col = 0; col * step < w + step; ++col, ++k) {
        float x = col * step + (row % 2 ? step / 2 : 0), y = row * step + step * 0.3f;
        // Stepping by 7 keeps list neighbours apart. With 9 glyphs the order is 0, 7, 5, 3, 1, 8,
        // 6, 4, 2, so each appears once before any repeats; that holds while the count is not a
        // multiple of 7.
        GlyphInto(img, g["glyphs"][static_cast<size_t>((k * 7) % g["glyphs"].size())].get<std::string>(), x, y, 62 * s,
                  0.11f);
      }
  }
  // The shade starts at 55% of the height with no alpha, so the upper part keeps its colours and
  // no line shows where it begins.
  img.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h),
               Vertical({1, 1, 1, 0.0f}, WithAlpha(Shade(bottom, 0.85f), 0.35f), h * 0.55f, static_cast<float>(h)));
  return img;
}

Image Painter::SceneBackground(int scene, int w, int h) {
  float s = w / 750.0f;
  // 137.5 is the golden angle, which keeps the hues of consecutive scenes far apart: scenes 1, 2
  // and 3 get 157.5, 295 and 72.5.
  float hue = std::fmod(scene * 137.5f + 20, 360.0f);
  // Mood 3, as in scenes 3 and 7, darkens sky and hills, pales the sun, thins the clouds and adds
  // stars. The other moods differ in their sky hues alone.
  int mood = scene % 4;  // day, dawn, dusk, soft night
  float skyV = mood == 3 ? 0.55f : 0.97f;
  RGBA skyTop = Hsv(hue + (mood == 2 ? 200 : 190), mood == 3 ? 0.45f : 0.32f, skyV);
  RGBA skyLow = Hsv(hue + (mood == 1 ? 20 : mood == 2 ? 10 : 170), mood == 3 ? 0.35f : 0.22f, mood == 3 ? 0.7f : 1.0f);
  Image img(w, h);
  float horizon = h * 0.58f;
  img.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Vertical(skyTop, skyLow, 0, horizon));
  Rng rng(static_cast<uint32_t>(scene) * 131u + 7u);
  float sunX = rng.Range(0.2f, 0.8f) * w, sunY = rng.Range(0.12f, 0.3f) * h;
  RGBA sun = mood == 3 ? Hex("#f4f1e0") : Hsv(hue + 40, 0.35f, 1.0f);
  img.FillCircle(sunX, sunY, 170 * s, Solid(WithAlpha(sun, 0.18f)), 40 * s + 1);
  img.FillCircle(sunX, sunY, 70 * s, Solid(WithAlpha(sun, 0.95f)), 2);
  // Stars take their draws in this mood alone. Adding them to another mood would move all the
  // clouds and hills that follow. The 0.8 keeps them clear of the horizon.
  if (mood == 3)
    for (int i = 0; i < 40; ++i)
      img.FillCircle(rng.Range(0, static_cast<float>(w)), rng.Range(0, horizon * 0.8f), rng.Range(1.5f, 3.5f) * s,
                     Solid({1, 1, 1, rng.Range(0.4f, 0.8f)}));
  for (int c = 0; c < 4; ++c) {
    // Position and width are drawn once per cloud and shared by its four puffs. The two middle
    // puffs are larger and raised, which gives the cloud its dome.
    float cx = rng.Range(0, static_cast<float>(w)), cy = rng.Range(0.08f, 0.45f) * h, cw = rng.Range(90, 170) * s;
    RGBA cloud{1, 1, 1, mood == 3 ? 0.12f : 0.55f};
    for (int k = 0; k < 4; ++k)
      img.FillCircle(cx + (k - 1.5f) * cw * 0.45f, cy - (k == 1 || k == 2 ? cw * 0.18f : 0), cw * (k == 1 || k == 2 ? 0.42f : 0.3f),
                     Solid(cloud), 3 * s + 1);
  }
  // Rolling hills, far to near: each layer a little stronger, all kept soft behind the board.
  for (int layer = 0; layer < 4; ++layer) {
    // Each layer starts a tenth of the height lower, from 58% down to 88%. Each is filled to the
    // bottom of the picture, so the nearer hills must come later to cover the farther ones.
    float base = horizon + layer * h * 0.1f;
    float amp[3] = {rng.Range(20, 60) * s, rng.Range(10, 30) * s, rng.Range(4, 12) * s};
    float freq[3] = {rng.Range(0.6f, 1.4f), rng.Range(2, 3.5f), rng.Range(5, 8)};
    float ph[3] = {rng.Range(0, 6.28f), rng.Range(0, 6.28f), rng.Range(0, 6.28f)};
    RGBA col = Hsv(hue + 90 + layer * 12, 0.22f + layer * 0.07f, (mood == 3 ? 0.5f : 0.9f) - layer * 0.09f);
    RGBA col2 = Shade(col, 0.9f);
    // Three waves are summed, from wide and tall to short and low, so the ridge does not look
    // regular. They are subtracted because a smaller y is higher up.
    auto surface = [=](float x) {
      float u = x / w * 2 * kPi, y = base;
      for (int k = 0; k < 3; ++k) y -= amp[k] * std::sin(u * freq[k] + ph[k]);
      return y;
    };
    // The value is the height difference to the ridge, negative below it, so everything under the
    // line counts as inside.
    img.FillSdf(0, base - 100 * s, static_cast<float>(w), static_cast<float>(h),
                [surface](float x, float y) { return surface(x) - y; }, Vertical(col, col2, base - 60 * s, static_cast<float>(h)));
  }
  img.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Solid({1, 1, 1, 0.08f}));
  return img;
}

// The face is 14 px lower than the picture to leave room for its edge and shadow. At height 100 it
// spans 3 to 89, the edge reaches 95 and the shadow 97. The corner radius comes from the full
// height; Make repeats that factor for the border.
Image Painter::Button(RGBA colour, int w, int h) {
  Image img(w, h);
  float r = h * 0.36f, x = 4, y = 3, bw = w - 8.0f, bh = h - 14.0f;
  img.FillRoundRect(x, y + 8, bw, bh, r, Solid({0, 0, 0, 0.25f}), 3);
  img.FillRoundRect(x, y + 6, bw, bh, r, Solid(Shade(colour, 0.7f)));
  img.FillRoundRect(x, y, bw, bh, r, Vertical(Shade(colour, 1.3f), colour, y, y + bh));
  img.FillRoundRect(x + bw * 0.06f, y + 4, bw * 0.88f, bh * 0.42f, r * 0.7f, Solid({1, 1, 1, 0.22f}));
  img.StrokeRoundRect(x + 1.5f, y + 1.5f, bw - 3, bh - 3, r - 1.5f, 2, Solid({1, 1, 1, 0.45f}));
  return img;
}

Image Painter::Icon(const std::string& glyph, RGBA colour, int size, bool symbol) {
  Image img(size, size);
  float c = size / 2.0f, r = size * 0.44f;
  img.FillCircle(c, c + size * 0.04f, r, Solid({0, 0, 0, 0.25f}), 3);
  img.FillCircle(c, c, r, Solid(Hex("#ffffff")));
  img.FillCircle(c, c, r * 0.9f, Vertical(Shade(colour, 1.35f), Shade(colour, 0.85f), c - r, c + r));
  img.FillSdf(c - r, c - r, c + r, c, [=](float x, float y) {
    return std::hypot((x - c) / (r * 0.7f), (y - (c - r * 0.38f)) / (r * 0.42f)) - 1.0f;
  }, Solid({1, 1, 1, 0.2f}), 1.5f);
  // A glyph such as "vector:tick" selects a drawn mark, here "tick". Without the prefix, symbol
  // selects the cross whatever the glyph says. A name that no branch below knows leaves the disc
  // without a mark.
  std::string vec = glyph.rfind("vector:", 0) == 0 ? glyph.substr(7) : (symbol ? "cross" : "");
  if (!vec.empty()) {
    // Plain white marks for the controls, where a colour emoji would bring its own square frame.
    Image layer(size, size);
    // All marks are drawn in shares of the disc radius around the centre, so they scale with the
    // icon.
    auto white = Solid(Hex("#ffffff"));
    float a = r * 0.38f, wdt = size * 0.11f;
    if (vec == "cross") {
      layer.StrokeLine({c - a, c - a}, {c + a, c + a}, wdt, white);
      layer.StrokeLine({c - a, c + a}, {c + a, c - a}, wdt, white);
    } else if (vec == "tick") {
      layer.StrokeLine({c - a, c + a * 0.05f}, {c - a * 0.25f, c + a * 0.8f}, wdt, white);
      layer.StrokeLine({c - a * 0.25f, c + a * 0.8f}, {c + a * 1.05f, c - a * 0.75f}, wdt, white);
    } else if (vec == "play") {
      layer.FillPolygon({{c - a * 0.6f, c - a}, {c + a * 1.0f, c}, {c - a * 0.6f, c + a}}, white);
    } else if (vec == "pause") {
      layer.FillRoundRect(c - a * 0.85f, c - a, a * 0.6f, a * 2, a * 0.15f, white);
      layer.FillRoundRect(c + a * 0.25f, c - a, a * 0.6f, a * 2, a * 0.15f, white);
    } else if (vec == "undo") {
      // A U-turn: an open arc with its arrow head pointing back to the left.
      layer.FillSdf(c - a * 1.2f, c - a * 1.2f, c + a * 1.2f, c + a * 1.2f, [=](float x, float y) {
        // The distance to a ring of radius 0.75 a, its centre moved slightly right and down to
        // make room for the arrow head.
        float d = std::fabs(std::hypot(x - c - a * 0.1f, y - c - a * 0.1f) - a * 0.75f) - wdt / 2;
        // In the lower left corner the second term is positive, so max puts those points outside
        // and cuts the ring open there.
        return x < c - a * 0.2f && y > c - a * 0.1f ? std::max(d, (c - a * 0.2f) - x) : d;
      }, white);
      layer.FillPolygon({{c - a * 1.15f, c - a * 0.65f}, {c - a * 0.2f, c - a * 1.3f}, {c - a * 0.2f, c}}, white);
    } else if (vec == "coin") {
      Image coin = CoinDisc(static_cast<int>(size * 0.62f));
      layer.Draw(coin, c - coin.w() / 2.0f, c - coin.h() / 2.0f, static_cast<float>(coin.w()), static_cast<float>(coin.h()));
    }
    img.Draw(layer.Silhouette({0, 0, 0, 0.3f}, 3), 0, size * 0.02f, static_cast<float>(size), static_cast<float>(size));
    img.Draw(layer, 0, 0, static_cast<float>(size), static_cast<float>(size));
  } else {
    Image layer(size, size);
    GlyphInto(layer, glyph, c, c, size * 0.56f);
    img.Draw(layer.Silhouette({0, 0, 0, 0.3f}, 3), 0, size * 0.02f, static_cast<float>(size), static_cast<float>(size));
    img.Draw(layer, 0, 0, static_cast<float>(size), static_cast<float>(size));
  }
  return img;
}

// text holds the words, the font kind and the face index, in that order. Missing or mistyped
// entries become no words, "latin" and 0.
Image Painter::Banner(const nlohmann::json& text, int height, RGBA top, RGBA bottom) {
  std::string words = text.size() > 0 && text[0].is_string() ? text[0].get<std::string>() : std::string();
  std::string kind = text.size() > 1 && text[1].is_string() ? text[1].get<std::string>() : "latin";
  int face = text.size() > 2 && text[2].is_number_integer() ? text[2].get<int>() : 0;
  Image label = fonts_.Text(kind, face, static_cast<int>(height * 0.4f), words, {1, 1, 1, 1}, 4, Shade(bottom, 0.45f));
  float wing = height * 0.55f;
  // The label sets the width, but three heights are the least: a wordless banner 110 high comes
  // out 330 wide.
  int w = static_cast<int>(std::max<float>(label.w() + 2 * wing + 20, height * 3.0f));
  Image img(w, height);
  float bodyX = wing * 0.6f, bodyW = w - 2 * bodyX, bodyY = height * 0.1f, bodyH = height * 0.72f;
  RGBA dark = Shade(bottom, 0.7f);
  // Folded ribbon ends behind the body.
  img.FillPolygon({{0, bodyY + bodyH * 0.3f}, {bodyX + wing, bodyY + bodyH * 0.3f}, {bodyX + wing, bodyY + bodyH + height * 0.12f},
                   {0, bodyY + bodyH + height * 0.12f}, {wing * 0.45f, bodyY + bodyH * 0.72f}},
                  Solid(dark));
  // The mirror image of the left end, measured back from w. A change to one side has to be made on
  // both.
  img.FillPolygon({{static_cast<float>(w), bodyY + bodyH * 0.3f}, {w - bodyX - wing, bodyY + bodyH * 0.3f},
                   {w - bodyX - wing, bodyY + bodyH + height * 0.12f}, {static_cast<float>(w), bodyY + bodyH + height * 0.12f},
                   {w - wing * 0.45f, bodyY + bodyH * 0.72f}},
                  Solid(dark));
  img.FillRoundRect(bodyX, bodyY + 4, bodyW, bodyH, height * 0.16f, Solid({0, 0, 0, 0.25f}), 3);
  img.FillRoundRect(bodyX, bodyY, bodyW, bodyH, height * 0.16f, Vertical(top, bottom, bodyY, bodyY + bodyH));
  img.StrokeRoundRect(bodyX + 3, bodyY + 3, bodyW - 6, bodyH - 6, height * 0.13f, 2.5f, Solid({1, 1, 1, 0.55f}));
  // Without this check a label of zero width would be divided by below.
  if (label.w() > 0) {
    // The label is shrunk to fit but not enlarged. The width chosen above already leaves space
    // around it, so at the heights Make uses the scale stays 1.
    float scale = std::min(1.0f, (bodyW - 24) / label.w());
    float lw = label.w() * scale, lh = label.h() * scale;
    img.Draw(label, (w - lw) / 2, bodyY + (bodyH - lh) / 2, lw, lh);
  }
  return img;
}

// params is the whole entry, shared by every item expanded from it, while args holds this item's
// own values. An unknown recipe sets the error and returns a picture whose image was not painted.
Picture Painter::Make(const ManifestItem& item, std::string* error) {
  const auto& p = item.params;
  const std::string& m = item.make;
  // A missing or non-numeric value counts as 0, which Group treats as no group.
  auto arg = [&](size_t i) { return i < item.args.size() ? std::atoi(item.args[i].c_str()) : 0; };
  Picture out;
  if (m == "tile") {
    out.image = Tile(arg(0), arg(1));
  } else if (m == "special") {
    out.image = Special(arg(0));
  } else if (m == "cover") {
    out.image = Cover();
  } else if (m == "butterfly_frame") {
    // Frames 1 to 4 go from open to nearly closed and back, so 2 and 4 are alike and the cycle
    // closes smoothly. Other frame numbers are clamped to the nearest end.
    const float squeeze[] = {1.0f, 0.72f, 0.38f, 0.72f};
    out.image = Image(160, 140);
    GlyphInto(out.image, "🦋", 80, 70, 124, 1.0f, squeeze[std::clamp(arg(0) - 1, 0, 3)]);
  } else if (m == "glow") {
    out.image = Image(220, 220);
    // The alpha falls to 0 at radius 108, just inside the 110 px half width, so the glow fades out
    // before the picture ends.
    out.image.FillCircle(110, 110, 108, Radial({1, 0.97f, 0.7f, 0.9f}, {1, 0.85f, 0.4f, 0}, 110, 110, 108));
  } else if (m == "ring") {
    out.image = Image(220, 220);
    out.image.StrokeCircle(110, 110, 92, 14, Solid({1, 0.9f, 0.5f, 0.35f}), 6);
    out.image.StrokeCircle(110, 110, 92, 5, Solid({1, 1, 1, 0.95f}));
  } else if (m == "coin") {
    out.image = CoinDisc(80);
  } else if (m == "theme_bg") {
    out.image = ThemeBackground(arg(0), 750, 1334);
  } else if (m == "scene_bg") {
    out.image = SceneBackground(arg(0), 750, 1334);
  } else if (m == "theme_thumb" || m == "scene_thumb") {
    bool theme = m == "theme_thumb";
    Image card = theme ? ThemeBackground(arg(0), 220, 300) : SceneBackground(arg(0), 220, 300);
    if (theme)
      for (int k = 0; k < 3; ++k) {
        // The first three kinds of the theme, at half size. They start at 14, 80 and 146 and end
        // at 208 of 220, with the middle one raised by 14.
        Image t = Tile(arg(0), k + 1);
        card.Draw(t, 14 + k * 66.0f, 110 + (k == 1 ? -14.0f : 0.0f), 62, 68);
      }
    // Clipping must come before the card is placed, or its square corners would cover the rounded
    // corners of the white frame.
    ClipRounded(card, 26);
    out.image = Image(232, 312);
    out.image.FillRoundRect(2, 6, 228, 304, 30, Solid({0, 0, 0, 0.25f}), 4);
    out.image.FillRoundRect(0, 0, 232, 308, 30, Solid(Hex("#ffffff")));
    out.image.Draw(card, 6, 4, 220, 300);
  } else if (m == "prop") {
    out.image = Icon(Str(p, "glyph"), J(p, "colour", "#3d8fe8"), 150, false);
  } else if (m == "icon") {
    std::string glyph = Str(p, "glyph");
    RGBA colour = J(p, "colour", "#3d8fe8");
    // The entry's "icons" may give a glyph and a colour for each name. A name not listed keeps the
    // glyph and colour of the entry itself.
    if (!item.args.empty() && p.contains("icons") && p["icons"].contains(item.args[0])) {
      glyph = p["icons"][item.args[0]][0].get<std::string>();
      colour = Hex(p["icons"][item.args[0]][1].get<std::string>());
    }
    out.image = Icon(glyph, colour, 120, Bool(p, "symbol", false));
  } else if (m == "cash_card") {
    out.image = Image(260, 170);
    auto& img = out.image;
    img.FillRoundRect(6, 12, 248, 150, 22, Solid({0, 0, 0, 0.25f}), 4);
    img.FillRoundRect(4, 6, 252, 150, 22, Vertical(Hex("#6fe08a"), Hex("#1f9a4a"), 6, 156));
    img.StrokeRoundRect(14, 16, 232, 130, 14, 3, Solid({1, 1, 1, 0.6f}));
    img.FillCircle(130, 81, 48, Solid({1, 1, 1, 0.18f}));
    Image dollar = fonts_.Text("latin", 0, 84, "$", {1, 1, 1, 1}, 4, Hex("#146b33"));
    // The width of the text depends on the font, so it is centred by its measured size.
    img.Draw(dollar, 130 - dollar.w() / 2.0f, 81 - dollar.h() / 2.0f, static_cast<float>(dollar.w()), static_cast<float>(dollar.h()));
    Image coin = CoinDisc(44);
    img.Draw(coin, 20, 108, 44, 44);
    img.Draw(coin, 196, 20, 44, 44);
  } else if (m == "coin_pile") {
    out.image = Image(200, 160);
    Image coin = CoinDisc(70);
    // The coins are listed from the bottom row up, three, two and one, so the upper ones are
    // painted over the lower.
    const float pos[][2] = {{20, 84}, {65, 88}, {110, 84}, {42, 50}, {88, 52}, {65, 16}};
    for (auto& q : pos) {
      out.image.Draw(coin.Silhouette({0.3f, 0.2f, 0, 0.4f}, 3), q[0] + 2, q[1] + 4, 70, 70);
      out.image.Draw(coin, q[0], q[1], 70, 70);
    }
    Sparkle(out.image, 160, 40, 12, Hex("#ffffff"));
  } else if (m == "spin_button") {
    bool active = Bool(p, "active", true);
    // Plain: the page writes the button's word, count and advertisement mark across all of it,
    // so a picture of its own would lie under them.
    out.image = Button(active ? Hex("#f39a1e") : Hex("#9aa3ad"), 300, 110);
  } else if (m == "piece") {
    out.image = Image(140, 140);
    auto& img = out.image;
    RGBA col = J(p, "colour", "#5ab0f0");
    // One gradient, fixed to picture coordinates, is shared by the body and both knobs, so no seam
    // shows where they join.
    auto paint = Vertical(Shade(col, 1.3f), Shade(col, 0.85f), 16, 126);
    img.FillRoundRect(18, 32, 96, 96, 16, Solid({0, 0, 0, 0.22f}), 4);
    img.FillRoundRect(16, 28, 96, 96, 16, paint);
    img.FillCircle(64, 24, 17, paint);   // knob on top
    img.FillCircle(116, 76, 17, paint);  // knob on the right
    img.StrokeRoundRect(19, 31, 90, 90, 13, 2, Solid({1, 1, 1, 0.5f}));
    Image layer(140, 140);
    GlyphInto(layer, Str(p, "glyph"), 64, 78, 66);
    img.Draw(layer, 0, 0, 140, 140);
  } else if (m == "phone_title" || m == "logo") {
    std::string lang = item.args.empty() ? "English" : item.args[0];
    // A language without an entry in "texts" gets its own name written in the Latin font.
    nlohmann::json text = nlohmann::json::array({lang, "latin", 0});
    if (p.contains("texts") && p["texts"].contains(lang)) text = p["texts"][lang];
    out.image = m == "logo" ? Banner(text, 140, Hex("#6cc3ff"), Hex("#3a6fe0")) : Banner(text, 120, Hex("#ffd24a"), Hex("#f0801e"));
  } else if (m == "button") {
    int w = Int(p, "w", 240), h = Int(p, "h", 100);
    out.image = Button(J(p, "colour", "#38b84c"), w, h);
    // The side margin covers the rounded corner that Button draws, 0.36 of the height, plus 8. The
    // default height of 100 gives 44 at the sides and 46 above and below, which leaves 8 rows
    // between.
    int side = static_cast<int>(std::ceil(h * 0.36f)) + 8;
    out.border = std::array<int, 4>{side, h / 2 - 4, side, h / 2 - 4};
  } else if (m == "sign_cell") {
    bool current = Bool(p, "current", false);
    out.image = Image(124, 144);
    auto& img = out.image;
    img.FillRoundRect(6, 10, 112, 128, 20, Solid({0, 0, 0, 0.22f}), 4);
    if (current) {
      // The glow reaches 4 px past the card on each side and has to go beneath it.
      img.FillRoundRect(2, 2, 120, 136, 22, Solid({1, 0.9f, 0.4f, 0.8f}), 4);
      img.FillRoundRect(6, 6, 112, 128, 20, Vertical(Hex("#fff0a0"), Hex("#ffb020"), 6, 134));
    } else {
      img.FillRoundRect(6, 6, 112, 128, 20, Vertical(Hex("#e8edf3"), Hex("#b8c2ce"), 6, 134));
    }
    img.StrokeRoundRect(10, 10, 104, 120, 16, 2.5f, Solid({1, 1, 1, 0.6f}));
    // Both pictures stand for days already signed: each carries the tick that says so.
    Image layer(124, 144);
    GlyphInto(layer, "✅", 62, 72, 78);
    img.Draw(layer, 0, 0, 124, 144);
  } else if (m == "lamp_ring") {
    out.image = Image(600, 600);
    int phase = Int(p, "phase", 0);
    // Sixteen lamps stand 22.5 degrees apart. Phase 0 lights the even ones and phase 1 the odd
    // ones, so two pictures shown in turn make the lights jump round.
    for (int i = 0; i < 16; ++i) {
      float a = i * kPi / 8, x = 300 + 272 * std::cos(a), y = 300 + 272 * std::sin(a);
      bool lit = (i % 2) == phase;
      if (lit) out.image.FillCircle(x, y, 24, Solid({1, 0.95f, 0.6f, 0.45f}), 8);
      out.image.FillCircle(x, y, 13, Solid(lit ? Hex("#fffbe0") : Hex("#c9822a")));
      out.image.FillCircle(x - 4, y - 4, 4, Solid({1, 1, 1, lit ? 0.9f : 0.35f}));
    }
  } else if (m == "panel") {
    out.image = Image(200, 200);
    auto& img = out.image;
    img.FillRoundRect(6, 12, 188, 184, 44, Solid({0, 0, 0, 0.3f}), 6);
    img.FillRoundRect(4, 4, 192, 188, 44, Solid(Hex("#f0b34a")));
    img.FillRoundRect(12, 12, 176, 172, 36, Vertical(Hex("#fffaf0"), Hex("#ffeccf"), 12, 184));
    img.StrokeRoundRect(15, 15, 170, 166, 33, 2, Solid({1, 1, 1, 0.9f}));
    // 64 takes in the corner radius of 44 together with its offset and the shadow's blur.
    out.border = std::array<int, 4>{64, 64, 64, 64};
  } else if (m == "panel_inner") {
    out.image = Image(120, 120);
    out.image.FillRoundRect(2, 2, 116, 116, 26, Solid(Hex("#e9d3ad")));
    out.image.FillRoundRect(4, 6, 112, 110, 24, Solid(Hex("#fff4e0")));
    out.border = std::array<int, 4>{32, 32, 32, 32};
  } else if (m == "ribbon") {
    out.image = Banner(nlohmann::json::array({"", "latin", 0}), 110, Hex("#ff7a7a"), Hex("#d93a48"));
    // The wordless banner is 330 wide, so 110 at each end takes in the folded tails and leaves 110
    // between.
    out.border = std::array<int, 4>{110, 0, 110, 0};
  } else if (m == "bar_bg") {
    out.image = Image(200, 40);
    out.image.FillRoundRect(1, 1, 198, 38, 19, Solid({0.1f, 0.12f, 0.2f, 0.45f}));
    out.image.FillRoundRect(3, 5, 194, 32, 16, Solid({0.05f, 0.06f, 0.12f, 0.35f}));
    // 20 is the corner radius of 19 plus the 1 px inset; 18 above and below leaves 4 of the 40
    // rows.
    out.border = std::array<int, 4>{20, 18, 20, 18};
  } else if (m == "bar_fill") {
    out.image = Image(200, 32);
    RGBA c = J(p, "colour", "#4cd06a");
    out.image.FillRoundRect(0, 0, 200, 32, 16, Vertical(Shade(c, 1.3f), Shade(c, 0.85f), 0, 32));
    out.image.FillRoundRect(8, 4, 184, 10, 5, Solid({1, 1, 1, 0.35f}));
    out.border = std::array<int, 4>{16, 14, 16, 14};
  } else if (m == "star") {
    bool lit = Bool(p, "lit", true);
    out.image = Image(120, 120);
    out.image.FillStar(60, 66, 56, 26, 5, 0, Solid({0, 0, 0, 0.25f}));
    // The larger star is the outline; the smaller one painted over it leaves its rim showing.
    out.image.FillStar(60, 62, 56, 26, 5, 0, Solid(lit ? Hex("#e07b00") : Hex("#8f98a3")));
    out.image.FillStar(60, 63, 46, 21, 5, 0, lit ? Vertical(Hex("#fff27a"), Hex("#ffb400"), 20, 105) : Vertical(Hex("#e2e6eb"), Hex("#b5bdc7"), 20, 105));
    if (lit) Sparkle(out.image, 48, 44, 8, {1, 1, 1, 0.9f});
  } else if (m == "badge") {
    out.image = Image(48, 48);
    out.image.FillCircle(24, 24, 22, Solid(Hex("#ffffff")));
    out.image.FillCircle(24, 24, 18, Vertical(Hex("#ff6b6b"), Hex("#d92b36"), 6, 42));
  } else if (m == "tray") {
    out.image = Image(720, 150);
    auto& img = out.image;
    img.FillRoundRect(4, 12, 712, 134, 34, Solid({0, 0, 0, 0.3f}), 6);
    img.FillRoundRect(2, 4, 716, 136, 34, Vertical(Hex("#d79a5c"), Hex("#a7683a"), 4, 140));
    img.StrokeRoundRect(6, 8, 708, 128, 30, 2.5f, Solid({1, 0.9f, 0.75f, 0.6f}));
    // Seven places, 98 px apart and 92 wide, leave gaps of 6; the last ends at 698 of 720.
    for (int i = 0; i < 7; ++i) img.FillRoundRect(18 + i * 98.0f, 18, 92, 108, 18, Solid({0.35f, 0.18f, 0.06f, 0.35f}));
  } else if (m == "slot") {
    out.image = Image(100, 116);
    out.image.FillRoundRect(2, 2, 96, 112, 18, Solid({0.35f, 0.18f, 0.06f, 0.35f}));
    out.image.StrokeRoundRect(3, 3, 94, 110, 17, 2, Solid({1, 1, 1, 0.25f}));
  } else if (m == "thumb_shade") {
    // The outline of a scene or theme thumbnail, to tint a locked one without square corners.
    out.image = Image(232, 312);
    // Same rectangle and radius as the white frame of the thumbnails above; change both together.
    out.image.FillRoundRect(0, 0, 232, 308, 30, Solid(Hex("#ffffff")));
  } else if (m == "white") {
    out.image = Image(8, 8);
    out.image.Clear({1, 1, 1, 1});
    out.border = std::array<int, 4>{3, 3, 3, 3};
  } else if (m == "reward_box") {
    out.image = Image(220, 220);
    out.image.FillCircle(110, 110, 108, Radial({1, 0.95f, 0.6f, 0.85f}, {1, 0.8f, 0.3f, 0}, 110, 110, 108));
    GlyphInto(out.image, "🎁", 110, 114, 150);
  } else if (m == "switch") {
    bool on = Bool(p, "on", true);
    out.image = Image(140, 72);
    auto& img = out.image;
    img.FillRoundRect(4, 8, 132, 60, 30, Solid({0, 0, 0, 0.2f}), 3);
    img.FillRoundRect(4, 4, 132, 60, 30, on ? Vertical(Hex("#7fe08f"), Hex("#2fae4a"), 4, 64) : Vertical(Hex("#d3d8de"), Hex("#9aa3ad"), 4, 64));
    // The knob and the word swap halves: on puts the knob at 104 and the word at 44, off puts them
    // at 36 and 96. Each pair mirrors the other around the middle, 70.
    float kx = on ? 104 : 36;
    img.FillCircle(kx, 36, 26, Solid({0, 0, 0, 0.2f}), 3);
    img.FillCircle(kx, 34, 25, Vertical(Hex("#ffffff"), Hex("#e6e9ee"), 9, 59));
    Image mark = fonts_.Text("latin", 0, 22, on ? "ON" : "OFF", {1, 1, 1, 1});
    float mx = on ? 44 : 96;
    img.Draw(mark, mx - mark.w() / 2.0f, 34 - mark.h() / 2.0f, static_cast<float>(mark.w()), static_cast<float>(mark.h()));
  } else {
    if (error) *error = "unknown picture recipe \"" + m + "\" for " + item.path;
  }
  return out;
}

}  // namespace assetgen
