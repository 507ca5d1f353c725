/*
 * Declares the sprite and texture graphics whose settings steer mesh building. Setters store a
 * value and mark the graphic dirty, so several changes in a row cost one rebuild when the mesh is
 * next asked for. Image also reports its sprite's size to layout as its preferred size.
 */
#pragma once
// A sprite drawn simple, nine-sliced or filled.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values per method.
  enum OriginHorizontal { OriginLeft = 0, OriginRight = 1 };
  enum OriginVertical { OriginBottom = 0, OriginTop = 1 };
  // The values of the radial origins index the start-angle and centre tables in BuildFilled, so
  // their order must match those tables.
  enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
  enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); SetAllDirty(); }
  // The override wins while it is set. Texture, border, size and mesh code read the sprite through
  // here, so they agree on which one is shown.
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; SetVerticesDirty(); }
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool p) { preserveAspect_ = p; SetVerticesDirty(); }
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool f) { fillCenter_ = f; SetVerticesDirty(); }
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
  float fillAmount() const { return fillAmount_; }
  // The clamp keeps a linear fill inside the rect and a radial sweep within its span.
  void set_fillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); SetVerticesDirty(); }
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool c) { fillClockwise_ = c; SetVerticesDirty(); }
  int fillOrigin() const { return fillOrigin_; }
  // Stored as given. Radial fills clamp it to 0 to 3 when building; linear fills compare it with
  // 1, and other values count as left or bottom.
  void set_fillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
  bool hasBorder() const;
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;

  std::shared_ptr<Texture2D> mainTexture() const override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void DoSetNativeSize() override;

 private:
  void BuildSimple(VertexHelper& vh, Rect r, Vector4 uv);
  void BuildSliced(VertexHelper& vh, Rect r, Vector4 outer, Vector4 inner);
  void BuildFilled(VertexHelper& vh, Rect r, Vector4 uv);

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  // The fill settings take effect with Type::Filled. The defaults describe a full turn that starts
  // at the bottom and runs clockwise, so a partial fill grows up the left side first.
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  // Its meaning depends on the fill method: 1 is right, top, top-left, left or right again, in the
  // order of FillMethod.
  int fillOrigin_ = 0;
};

// A texture drawn with a uv rect.
class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); SetVerticesDirty(); }
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
  std::shared_ptr<Texture2D> mainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void DoSetNativeSize() override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
