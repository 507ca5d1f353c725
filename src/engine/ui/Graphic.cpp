/*
 * Builds a UI element's triangles on demand and decides whether a screen point hits it. Asking for
 * the mesh compares the dirty flag, rect and canvas scale with the last build; a difference starts
 * a rebuild, in which the graphic fills the mesh, modifiers on the same object rewrite it and a
 * grey material greys the result. Hit tests read the group and clip state that the canvas update
 * left behind.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/assets/GreyTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&q)[4]) {
  int start = currentVertCount();
  for (const UIVertex& v : q) verts_.push_back(v);
  // The two triangles share the diagonal: a quad starting at vertex 4 gives 4, 5, 6 and 6, 7, 4.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  int start = currentVertCount();
  for (size_t i = 0; i < stream.size(); ++i) {
    verts_.push_back(stream[i]);
    indices_.push_back(start + static_cast<int>(i));
  }
}

// Shared vertices are written out once per index, so a quad's 4 vertices become 6 entries. Adding
// the stream back appends, so a modifier that replaces the mesh must clear it first.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_) stream.push_back(verts_.at(static_cast<size_t>(i)));
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::Find("UI/Default"));
    mat->set_name("Default UI Material");
    return mat;
  }();
  return m;
}

std::shared_ptr<Texture2D> Graphic::mainTexture() const { return material() ? material()->mainTexture() : nullptr; }

Canvas* Graphic::canvas() const {
  if (Canvas* c = canvas_.get()) return c;
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
  tint_ = useAlpha ? target : Color{target.r, target.g, target.b, tint_.a};
}
void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

void Graphic::SetNativeSize() { DoSetNativeSize(); }

float Graphic::canvasScale() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.f;
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {0, 0}},
                   {{r.xMin(), r.yMax(), 0}, color_, {0, 1}},
                   {{r.xMax(), r.yMax(), 0}, color_, {1, 1}},
                   {{r.xMax(), r.yMin(), 0}, color_, {1, 0}}};
  vh.AddUIVertexQuad(q);
}

void Graphic::Rebuild() {
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  for (auto& c : gameObject()->components())
    if (auto* mod = dynamic_cast<IMeshModifier*>(c.get())) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      // Switched-off modifiers are skipped; one that is no Behaviour has no such switch and still
      // runs.
      if (b && (!b->enabled() || b->destroyPending())) continue;
      mod->ModifyMesh(mesh_);
    }
  // A grey material greys the vertex colours too, so plain-colour parts of a greyed tree turn grey.
  if (DrawsGrey(material().get()))
    for (int i = 0; i < mesh_.currentVertCount(); ++i) {
      UIVertex v;
      mesh_.PopulateUIVertex(v, i);
      v.color = GreyOf(v.color);
      mesh_.SetUIVertex(v, i);
    }
  verticesDirty_ = false;
  // Kept for mesh(), which rebuilds when the rect or scale differs, even if nothing marked the
  // graphic dirty.
  builtRect_ = GetPixelAdjustedRect();
  builtScale_ = canvasScale();
}

const VertexHelper& Graphic::mesh() {
  if (verticesDirty_ || NeedsRebuild() || !(GetPixelAdjustedRect() == builtRect_) || builtScale_ != canvasScale()) Rebuild();
  return mesh_;
}

bool Graphic::Raycast(Vector2 sp, Camera* cam) {
  if (!isActiveAndEnabled()) return false;
  if (!groupBlocks_) return false;
  if (clipped_) {
    if (!clipRect_.Contains(sp)) return false;
  }
  // One refusing filter on this object or a parent rejects the hit. The walk stops after the root
  // canvas, whose own filters still count; a nested canvas does not end it.
  for (Transform* t = transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (!f) continue;
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->isActiveAndEnabled()) continue;
      if (!f->IsRaycastLocationValid(sp, cam)) return false;
    }
    if (t->gameObject()->GetComponent<Canvas>() && t->gameObject()->GetComponent<Canvas>()->isRootCanvas()) break;
  }
  return true;
}

void Graphic::OnEnable() {
  SetAllDirty();
  UiSystem::Get().MarkStructureDirty();
}
void Graphic::OnDisable() {
  depth_ = -1;
  UiSystem::Get().MarkStructureDirty();
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }
void BaseMeshEffect::OnEnable() {
  // mesh() does not look at the state of modifiers, so switching an effect on or off has to dirty
  // the graphic.
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
