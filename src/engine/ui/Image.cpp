/*
 * Turns a sprite or texture into quads or a triangle fan that fills the graphic's rect. The image
 * type picks the builder: one quad, a grid of nine around the sprite's borders, or a part of the
 * rect set by the fill amount. Positions are in the graphic's local units and uvs are fractions of
 * the whole texture, so the two are always cut in step. The mask classes at the end answer hit
 * tests with their rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/GreyTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
// uv as (xMin, yMin, xMax, yMax), v counted from the texture's bottom.
Vector4 OuterUV(const Sprite& s) {
  if (!s.texture || s.texture->width() == 0 || s.texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(s.texture->width()), h = static_cast<float>(s.texture->height());
  return {s.rect.x / w, s.rect.y / h, s.rect.xMax() / w, s.rect.yMax() / h};
}
// The border holds left, bottom, right and top in x, y, z and w. A 64-pixel sprite at x 0 of a
// 128-pixel texture with side borders of 16 gets inner u from 16/128 = 0.125 to 48/128 = 0.375.
Vector4 InnerUV(const Sprite& s) {
  if (!s.texture || s.texture->width() == 0 || s.texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(s.texture->width()), h = static_cast<float>(s.texture->height());
  return {(s.rect.x + s.border.x) / w, (s.rect.y + s.border.y) / h, (s.rect.xMax() - s.border.z) / w,
          (s.rect.yMax() - s.border.w) / h};
}
// Maps a point of the rect linearly into the uv range; a rect without width or height takes the
// lower uv on that axis instead of dividing by zero.
Vector2 UvAt(Rect r, Vector4 uv, Vector2 p) {
  float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}
}  // namespace

std::shared_ptr<Texture2D> Image::mainTexture() const {
  const auto& s = overrideSprite();
  std::shared_ptr<Texture2D> tex = s && s->texture ? s->texture : Graphic::mainTexture();
  // A greyed image hands the renderer the grey copy, so every back-end draws it alike.
  return DrawsGrey(material().get()) ? GreyCopy(tex) : tex;
}

bool Image::hasBorder() const {
  const auto& s = overrideSprite();
  return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 300 sprite pixels
// become 150 canvas units. Without a canvas the reference is 100.
float Image::pixelsPerUnit() const {
  const auto& s = overrideSprite();
  float spritePpu = s ? s->pixelsPerUnit : 100.f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit() : 100.f;
  return ref > 0 ? spritePpu / ref : 1.f;
}

float Image::preferredWidth() const {
  const auto& s = overrideSprite();
  if (!s) return 0;
  return s->rect.width / pixelsPerUnit();
}
float Image::preferredHeight() const {
  const auto& s = overrideSprite();
  if (!s) return 0;
  return s->rect.height / pixelsPerUnit();
}

void Image::DoSetNativeSize() {
  const auto& s = overrideSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // Bringing the anchors together makes sizeDelta the size itself, not an addition to the parent's
  // extent.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({s->rect.width / pixelsPerUnit(), s->rect.height / pixelsPerUnit()});
  SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  const auto& s = overrideSprite();
  Rect r = GetPixelAdjustedRect();
  if (!s) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  Vector4 uv = OuterUV(*s);
  if (type_ == Type::Simple || type_ == Type::Tiled || (type_ == Type::Sliced && !hasBorder())) {
    // Shrinks one side to the sprite's ratio and shares the spare room out by the pivot. A square
    // sprite in a 200 by 100 rect becomes 100 wide, and with pivot x 0.5 it moves right by 50.
    if (preserveAspect_ && s->rect.width > 0 && s->rect.height > 0) {
      float spriteRatio = s->rect.width / s->rect.height;
      float rectRatio = r.height != 0 ? r.width / r.height : spriteRatio;
      Vector2 piv = rectTransform()->pivot();
      if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * piv.y;
        r.height = h;
      } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * piv.x;
        r.width = w;
      }
    }
    BuildSimple(vh, r, uv);
  } else if (type_ == Type::Sliced) {
    BuildSliced(vh, r, uv, InnerUV(*s));
  } else {
    BuildFilled(vh, r, uv);
  }
}

void Image::BuildSimple(VertexHelper& vh, Rect r, Vector4 uv) {
  UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {uv.x, uv.y}},
                   {{r.xMin(), r.yMax(), 0}, color_, {uv.x, uv.w}},
                   {{r.xMax(), r.yMax(), 0}, color_, {uv.z, uv.w}},
                   {{r.xMax(), r.yMin(), 0}, color_, {uv.z, uv.y}}};
  vh.AddUIVertexQuad(q);
}

// Four grid lines per axis pair positions with uvs. The corners keep the border's size in canvas
// units, while the edges and the centre stretch.
void Image::BuildSliced(VertexHelper& vh, Rect r, Vector4 outer, Vector4 inner) {
  const auto& s = overrideSprite();
  float ppu = pixelsPerUnit();
  Vector4 b{s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu};
  // Borders wider than the rect shrink in proportion, as a small panel still shows both edges.
  float bw = b.x + b.z, bh = b.y + b.w;
  // Borders of 20 and 40 in a rect 30 wide are scaled by 0.5 to 10 and 20, which leaves the middle
  // column no width. Without this the inner grid lines would cross.
  if (bw > r.width && bw > 0) { float k = r.width / bw; b.x *= k; b.z *= k; }
  if (bh > r.height && bh > 0) { float k = r.height / bh; b.y *= k; b.w *= k; }
  float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  float us[4] = {outer.x, inner.x, inner.z, outer.z};
  float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      UIVertex q[4] = {{{xs[x], ys[y], 0}, color_, {us[x], vs[y]}},
                       {{xs[x], ys[y + 1], 0}, color_, {us[x], vs[y + 1]}},
                       {{xs[x + 1], ys[y + 1], 0}, color_, {us[x + 1], vs[y + 1]}},
                       {{xs[x + 1], ys[y], 0}, color_, {us[x + 1], vs[y]}}};
      vh.AddUIVertexQuad(q);
    }
}

void Image::BuildFilled(VertexHelper& vh, Rect r, Vector4 uv) {
  // An almost empty fill adds no vertices at all.
  if (fillAmount_ <= 0.001f) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect f = r;
    Vector4 fuv = uv;
    // Rect and uv are cut by the same fraction, so the fill uncovers the picture instead of
    // squeezing it. At 0.25, a 200-wide rect keeps 50 units and a quarter of the u range, measured
    // from the origin's side.
    if (fillMethod_ == FillMethod::Horizontal) {
      f.width = r.width * fillAmount_;
      float du = (uv.z - uv.x) * fillAmount_;
      if (fillOrigin_ == OriginRight) {
        f.x = r.xMax() - f.width;
        fuv.x = uv.z - du;
      } else {
        fuv.z = uv.x + du;
      }
    } else {
      f.height = r.height * fillAmount_;
      float dv = (uv.w - uv.y) * fillAmount_;
      if (fillOrigin_ == OriginTop) {
        f.y = r.yMax() - f.height;
        fuv.y = uv.w - dv;
      } else {
        fuv.w = uv.y + dv;
      }
    }
    BuildSimple(vh, f, fuv);
    return;
  }
  // Radial fills: a sector of the rect seen from a centre, swept from a start direction.
  Vector2 c;
  float start = 0, span = 360;
  const bool cw = fillClockwise_;
  if (fillMethod_ == FillMethod::Radial90) {
    span = 90;
    // Angles are in degrees, counter-clockwise from the right. The rect seen from its bottom-left
    // corner lies between 0 and 90, so a counter-clockwise sweep starts at 0 and a clockwise one
    // at 90. Rows follow the order of Origin90 and of the corners below.
    static const float starts[4][2] = {{0, 90}, {270, 0}, {180, 270}, {90, 180}};  // ccw start, cw start
    int o = std::clamp(fillOrigin_, 0, 3);
    Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    c = corners[o];
    start = starts[o][cw ? 1 : 0];
  } else if (fillMethod_ == FillMethod::Radial180) {
    span = 180;
    int o = std::clamp(fillOrigin_, 0, 3);
    Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
    static const float starts[4][2] = {{0, 180}, {270, 90}, {180, 0}, {90, 270}};
    c = mids[o];
    start = starts[o][cw ? 1 : 0];
  } else {
    int o = std::clamp(fillOrigin_, 0, 3);
    // A full turn can start at the same angle in either direction, so one value per origin is
    // enough: bottom, right, top, left.
    static const float starts[4] = {270, 0, 90, 180};
    c = r.center();
    start = starts[o];
  }
  const float sign = cw ? -1.f : 1.f;
  const float sweep = span * fillAmount_;
  // Finds where a ray from the centre leaves the rect, as the nearest of the edges it points
  // towards. The small thresholds matter when the centre lies on an edge: the cosine of 90 degrees
  // comes out as a tiny negative float, and the left edge at distance zero would then pull the
  // point back onto the centre.
  auto boundary = [&](float deg) {
    float a = deg * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e8f) t = 0;
    return c + d * std::max(t, 0.f);
  };
  std::vector<std::pair<float, Vector2>> pts;
  pts.push_back({0.f, boundary(start)});
  Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vector2 k : corners) {
    Vector2 d = k - c;
    // In a quarter fill the centre is itself a corner and has no direction.
    if (d.magnitude() < 1e-5f) continue;
    float ang = std::atan2(d.y, d.x) * kRad2Deg;
    // Degrees from the start along the sweep; adding 720 keeps fmod's input positive. Clockwise
    // from 90, a corner at 45 gives 45, and one at 135 gives 315.
    float rel = std::fmod((ang - start) * sign + 720.f, 360.f);
    // Corners inside the sweep become fan points, or the outline would cut across them. Those at
    // either end are left out, as the boundary points already cover them.
    if (rel > 1e-4f && rel < sweep - 1e-4f) pts.push_back({rel, k});
  }
  pts.push_back({sweep, boundary(start + sign * sweep)});
  // The fan needs its points in sweep order, but the corners were added in the rect's order.
  std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
  int centre = vh.currentVertCount();
  vh.AddVert({c.x, c.y, 0}, color_, UvAt(r, uv, c));
  for (auto& p : pts) vh.AddVert({p.second.x, p.second.y, 0}, color_, UvAt(r, uv, p.second));
  // Point k of the sorted list sits at centre + 1 + k. A full fill of a square from the top has
  // two end points and four corners, so 6 points make 5 triangles.
  for (size_t i = 1; i + 1 < pts.size() + 1; ++i) vh.AddTriangle(centre, centre + static_cast<int>(i), centre + static_cast<int>(i) + 1);
}

std::shared_ptr<Texture2D> RawImage::mainTexture() const {
  std::shared_ptr<Texture2D> tex = texture_ ? texture_ : Graphic::mainTexture();
  return DrawsGrey(material().get()) ? GreyCopy(tex) : tex;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Rect u = uvRect_;
  UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {u.xMin(), u.yMin()}},
                   {{r.xMin(), r.yMax(), 0}, color_, {u.xMin(), u.yMax()}},
                   {{r.xMax(), r.yMax(), 0}, color_, {u.xMax(), u.yMax()}},
                   {{r.xMax(), r.yMin(), 0}, color_, {u.xMax(), u.yMin()}}};
  vh.AddUIVertexQuad(q);
}

void RawImage::DoSetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || !rt) return;
  rt->set_anchorMax(rt->anchorMin());
  // Sized by the part of the texture shown: 256 pixels with a uv width of 0.5 give 128. Unlike
  // Image, no pixels-per-unit scale applies.
  rt->set_sizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

RectTransform* RectMask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
RectTransform* ImageMask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// A mask that is switched off lets the point through.
bool RectMask::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}
bool ImageMask::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

}  // namespace engine
