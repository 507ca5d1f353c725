/*
 * Sizes, scales and places root canvases so that they fill the screen or a camera's view, and maps
 * screen points onto rectangles. CanvasScaler turns the screen size into a scale factor, and
 * setting that factor on the canvas recomputes its placement. Nested canvases leave placement to
 * the root and take their sorting from the nearest ancestor that decides it, unless they override
 * it. Overlay canvases are laid out with one world unit per pixel, which lets the point
 * conversions pass x and y straight through when no camera is given.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

int SortingLayer::NameToValue(const std::string& name) {
  auto& v = LayerNames();
  auto it = std::find(v.begin(), v.end(), name);
  // An unknown name gives 0, the same value as "Default".
  return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}
std::string SortingLayer::ValueToName(int value) {
  auto& v = LayerNames();
  return value >= 0 && value < static_cast<int>(v.size()) ? v[static_cast<size_t>(value)] : std::string();
}

void Canvas::set_renderMode(RenderMode m) {
  renderMode_ = m;
  UpdateRootPlacement();
}
void Canvas::set_worldCamera(Camera* c) {
  worldCamera_ = Handle<Camera>(c);
  UpdateRootPlacement();
}
void Canvas::set_planeDistance(float d) {
  planeDistance_ = d;
  UpdateRootPlacement();
}

float Canvas::scaleFactor() const { return scaleFactor_; }
void Canvas::set_scaleFactor(float f) {
  // UpdateRootPlacement divides by this, so zero, negative and NaN values become 1.
  scaleFactor_ = f > 0 ? f : 1;
  UpdateRootPlacement();
}

Canvas* Canvas::parentCanvas() const {
  // Disabled canvases are passed over, so a nested canvas counts as a root while those above it
  // are disabled.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}
bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }
Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return c;
}
int Canvas::effectiveSortingLayer() {
  // The same test guards effectiveSortingOrder, so layer and order come from one canvas.
  if (isRootCanvas() || overrideSorting_) return sortingLayer_;
  return parentCanvas()->effectiveSortingLayer();
}
int Canvas::effectiveSortingOrder() {
  if (isRootCanvas() || overrideSorting_) return sortingOrder_;
  return parentCanvas()->effectiveSortingOrder();
}
RenderMode Canvas::effectiveRenderMode() {
  Canvas* r = rootCanvas();
  if (r->renderMode_ == RenderMode::ScreenSpaceCamera && !r->worldCamera_) return RenderMode::ScreenSpaceOverlay;
  return r->renderMode_;
}
Camera* Canvas::eventCamera() {
  Canvas* r = rootCanvas();
  if (r->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = r->worldCamera_.get()) return c;
  // A camera-mode root without a camera gets null, in step with effectiveRenderMode treating it as
  // an overlay.
  return r->renderMode_ == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::UpdateRootPlacement() {
  if (!gameObject() || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  RenderMode mode = effectiveRenderMode();
  if (mode == RenderMode::WorldSpace) return;
  float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
  Camera* cam = mode == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
  if (cam) {
    Rect p = cam->pixelRect();
    sw = p.width;
    sh = p.height;
  }
  float sf = scaleFactor_;
  // With both anchors on one point, sizeDelta is the full size whatever the parent's size. A 1920
  // pixel width at scale factor 2 gives 960 canvas units.
  rt->set_anchorMin({0.5f, 0.5f});
  rt->set_anchorMax({0.5f, 0.5f});
  rt->set_pivot({0.5f, 0.5f});
  rt->set_sizeDelta({sw / sf, sh / sf});
  // The placement is a world placement: a root canvas may sit under a plain object (the forms'
  // UI root), whose own placement must not be added on top.
  Transform* parent = rt->parent();
  Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
  auto worldScale = [&](float s) {
    // Divides out the parent's scale: under a parent scaled by 2, a wanted 1 becomes a local 0.5.
    // An axis scaled to 0 can't be undone and keeps s.
    return Vector3{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? s / ps.z : s};
  };
  if (cam) {
    // In front of the camera at the plane distance, filling its orthographic view.
    float unitsPerPixel = cam->orthographic() ? 2 * cam->orthographicSize() / sh
                                              : 2 * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad) / sh;
    // The scale factor cancels the division in sizeDelta: with orthographic size 5 and 1080
    // pixels, the height is 1080 / sf units times 10 / 1080 * sf, so 10 world units.
    float s = unitsPerPixel * sf;
    if (parent) {
      rt->set_rotation(cam->transform()->rotation());
      rt->set_position(cam->transform()->position() + cam->transform()->forward() * planeDistance_);
    } else {
      rt->set_localRotation(cam->transform()->rotation());
      rt->set_localPosition(cam->transform()->position() + cam->transform()->forward() * planeDistance_);
    }
    rt->set_localScale(worldScale(s));
  } else {
    if (parent) {
      rt->set_rotation(Quaternion::identity());
      // Centred at half the size, the canvas spans 0 to sw and 0 to sh, so world x and y equal
      // screen pixels.
      rt->set_position({sw / 2, sh / 2, 0});
    } else {
      rt->set_localRotation(Quaternion::identity());
      rt->set_localPosition({sw / 2, sh / 2, 0});
    }
    rt->set_localScale(worldScale(sf));
  }
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateCanvases(); }

void Canvas::OnEnable() {
  UiSystem::Get().RegisterCanvas(this);
  // Apply places the canvas only when the factor changes, so the call below is still needed for an
  // unchanged one.
  if (auto* sc = GetComponent<CanvasScaler>(); sc && sc->enabled()) sc->Apply();
  UpdateRootPlacement();
}
void Canvas::OnDisable() {
  UiSystem::Get().UnregisterCanvas(this);
  graphics_.clear();
}
void Canvas::OnTransformParentChanged() {
  UiSystem::Get().MarkStructureDirty();
  UpdateRootPlacement();
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
  switch (mode_) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
      if (reference_.x <= 0 || reference_.y <= 0) return 1;
      // For a 1000 x 500 reference on a 2000 x 500 screen, sx is 2 and sy is 1: a weight of 0.5
      // gives 1.5, Expand gives 1 and Shrink 2.
      float sx = screen.x / reference_.x, sy = screen.y / reference_.y;
      switch (match_) {
        case ScreenMatchMode::MatchWidthOrHeight:
          // The straight blend between the two scales, which the game's view-size helper also uses.
          return Mathf::Lerp(sx, sy, weight_);
        case ScreenMatchMode::Expand:
          return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
          return std::max(sx, sy);
      }
    }
  }
  return 1;
}

void CanvasScaler::Apply() {
  Canvas* c = GetComponent<Canvas>();
  if (!c || !isActiveAndEnabled() || !c->isRootCanvas()) return;
  Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera()) screen = c->worldCamera()->pixelRect().size();
  float s = ComputeScale(screen);
  if (s <= 0 || !std::isfinite(s)) s = 1;
  if (s != c->scaleFactor()) c->set_scaleFactor(s);
  c->set_referencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::OnDisable() {
  if (Canvas* c = GetComponent<Canvas>()) c->set_scaleFactor(1);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screen) {
  if (cam) return cam->ScreenPointToRay({screen.x, screen.y, 0});
  // Overlay canvases are placed at z = 0, so the ray starts in front of them and runs straight
  // along z, keeping x and y.
  return {{screen.x, screen.y, -100}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen, Camera* cam,
                                                              Vector3& world) {
  world = {};
  if (!rect) return false;
  Ray ray = ScreenPointToRay(cam, screen);
  Vector3 n = rect->rotation() * Vector3{0, 0, -1};
  Vector3 p = rect->position();
  float denom = Vector3::Dot(n, ray.direction);
  if (std::fabs(denom) < 1e-6f) return false;
  // Solves Dot(n, origin + t * direction - p) = 0 for t; the sign of n cancels out. A ray nearly
  // parallel to the plane was turned away above, as t would grow without bound.
  float t = Vector3::Dot(n, p - ray.origin) / denom;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Camera* cam,
                                                              Vector2& local) {
  local = {};
  Vector3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, w)) return false;
  Vector3 l = rect->InverseTransformPoint(w);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, Camera* cam) {
  Vector2 l;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, l)) return false;
  // The rect is in the transform's own space, so rotation and scale are already accounted for;
  // points on the edges count as inside.
  Rect r = rect->rect();
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

Rect RectTransformUtility::ScreenBounds(RectTransform* rect, Camera* cam) {
  auto c = rect->GetWorldCorners();
  // Starts inverted so that the first corner sets all four limits. A rotated rectangle gets its
  // enclosing upright box.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& w : c) {
    Vector2 s = WorldToScreenPoint(cam, w);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
