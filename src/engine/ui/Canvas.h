#pragma once
// Canvases, the canvas scaler, sorting layers and the screen-point helpers for rects.
#include <optional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Sorting layers by name; a layer's value is its place in the list (later draws on top).
struct SortingLayer {
  static int NameToValue(const std::string& name);  // 0 for an unknown name
  static std::string ValueToName(int value);
};

class Canvas : public UIBehaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode m);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Camera* c);
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float d);
  std::string sortingLayerName() const { return SortingLayer::ValueToName(sortingLayer_); }
  void set_sortingLayerName(const std::string& n) { sortingLayer_ = SortingLayer::NameToValue(n); }
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int o) { sortingOrder_ = o; }
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool o) { overrideSorting_ = o; }
  float scaleFactor() const;
  void set_scaleFactor(float f);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
  bool pixelPerfect() const { return pixelPerfect_; }
  void set_pixelPerfect(bool p) { pixelPerfect_ = p; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  Canvas* parentCanvas() const;
  // Nested canvases without their own sorting take their root's.
  int effectiveSortingLayer();
  int effectiveSortingOrder();
  // The camera that sees this canvas, none for an overlay canvas (or a camera canvas without camera).
  Camera* eventCamera();
  RenderMode effectiveRenderMode();
  // Placement in the draw order of all canvases, from the last update.
  int renderOrder() const { return renderOrder_; }

  // Graphics whose nearest canvas is this one, in drawing order, from the last update.
  const std::vector<Handle<Graphic>>& graphics() const { return graphics_; }

  // Places a root canvas over the screen or in front of its camera.
  void UpdateRootPlacement();
  // Runs the canvas update (scalers, layout, draw order) now.
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class UiSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
  bool pixelPerfect_ = false;
  int renderOrder_ = 0;
  std::vector<Handle<Graphic>> graphics_;
  size_t graphicsFilled_ = 0;  // the canvas walk's place in graphics_
};

class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return mode_; }
  void set_uiScaleMode(ScaleMode m) { mode_ = m; Apply(); }
  Vector2 referenceResolution() const { return reference_; }
  void set_referenceResolution(Vector2 r) { reference_ = r; Apply(); }
  ScreenMatchMode screenMatchMode() const { return match_; }
  void set_screenMatchMode(ScreenMatchMode m) { match_ = m; Apply(); }
  float matchWidthOrHeight() const { return weight_; }
  void set_matchWidthOrHeight(float w) { weight_ = Mathf::Clamp01(w); Apply(); }
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float f) { scaleFactor_ = f > 0.01f ? f : 0.01f; Apply(); }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // The scale factor this scaler gives for a screen of the given size.
  float ComputeScale(Vector2 screen) const;
  // Sets the canvas's scale factor for the current screen.
  void Apply();
  void OnEnable() override { Apply(); }
  void OnDisable() override;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float weight_ = 0;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

// Screen points for rects. `cam` is the canvas's event camera, null for overlay canvases.
struct RectTransformUtility {
  static Vector2 WorldToScreenPoint(Camera* cam, Vector3 world);
  static Ray ScreenPointToRay(Camera* cam, Vector2 screen);
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen, Camera* cam, Vector3& world);
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Camera* cam, Vector2& local);
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, Camera* cam = nullptr);
  // Screen-space bounds of the rect's four corners.
  static Rect ScreenBounds(RectTransform* rect, Camera* cam);
};

}  // namespace engine
