#pragma once
// Graphics: components that build coloured, textured triangles inside their rect.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;
  // Which of the graphic's textures it samples (see Graphic::pageTexture); texts spread their
  // glyphs over several atlas pages.
  int texturePage = 0;
};

// The mesh a graphic hands to the renderer, built through this helper.
class VertexHelper {
 public:
  void Clear() { verts_.clear(); indices_.clear(); }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  void AddVert(Vector3 pos, Color c, Vector2 uv) { verts_.push_back({pos, c, uv}); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four corners in order bottom-left, top-left, top-right, bottom-right.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Triangles as a flat list of vertices, three each (what mesh modifiers work with).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
  void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

// Components on a graphic's object that may replace its mesh after it was built.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Components that can refuse a raycast hit at a screen point (masks).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public UIBehaviour {
 public:
  static const std::shared_ptr<Material>& defaultMaterial();

  Color color() const { return color_; }
  void set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
  }
  // Colour and alpha of the rendered mesh on top of `color` (selectable transitions).
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color renderTint() const { return tint_; }

  const std::shared_ptr<Material>& material() const { return material_ ? material_ : defaultMaterial(); }
  void set_material(std::shared_ptr<Material> m) { material_ = std::move(m); SetMaterialDirty(); }
  virtual std::shared_ptr<Texture2D> mainTexture() const;
  // The texture that vertices of a page sample; the main texture unless a graphic has pages.
  virtual std::shared_ptr<Texture2D> pageTexture(int page) const {
    (void)page;
    return mainTexture();
  }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool r) { raycastTarget_ = r; }
  // Place in its canvas's drawing order from the last canvas update; -1 when not drawn.
  int depth() const { return depth_; }
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  void SetAllDirty() { SetVerticesDirty(); SetLayoutDirty(); }
  // A new mesh may also mean a new preferred size (text, sprite), which layout reads.
  void SetVerticesDirty() {
    verticesDirty_ = true;
    LayoutRebuilderMark();
  }
  void SetLayoutDirty() { LayoutRebuilderMark(); }
  // A material change can grey or ungrey the vertex colours.
  void SetMaterialDirty() { SetVerticesDirty(); }
  void SetNativeSize();
  // Canvas-group alpha and clip (screen pixels) from the last canvas update.
  float groupAlpha() const { return groupAlpha_; }
  bool isClipped() const { return clipped_; }
  Rect clipRectOnScreen() const { return clipRect_; }

  // Whether a screen point hits this graphic past the raycast filters of it and its parents.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

  // The mesh in the graphic's local space, rebuilt when dirty or the rect changed.
  const VertexHelper& mesh();
  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

 protected:
  friend class UiSystem;
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void DoSetNativeSize() {}
  // Reasons of a subclass to rebuild besides dirt and a changed rect.
  virtual bool NeedsRebuild() const { return false; }
  // Layout inputs changed (text, sprite): the next layout pass picks it up.
  void LayoutRebuilderMark() { LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  // The rect's pixel-adjusted area for building.
  Rect GetPixelAdjustedRect() const;
  float canvasScale() const;

  Color color_ = Color::white();
  Color tint_ = Color::white();
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  int depth_ = -1;
  Handle<Canvas> canvas_;  // nearest canvas, from the last canvas update
  VertexHelper mesh_;
  Rect builtRect_{};
  float builtScale_ = 0;
  // Set by the canvas update for drawing and hit tests.
  float groupAlpha_ = 1;
  bool groupBlocks_ = true;
  bool clipped_ = false;
  Rect clipRect_{};  // screen pixels
};

// A graphic that masks and clips act on.
class MaskableGraphic : public Graphic {
 public:
  bool maskable() const { return maskable_; }
  void set_maskable(bool m) { maskable_ = m; }

 protected:
  bool maskable_ = true;
};

// Base of mesh effects: a component beside a graphic that rewrites its mesh.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  Graphic* graphic() const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
