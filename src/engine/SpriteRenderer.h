#pragma once
// A picture on a scene object outside any canvas: the sprite drawn around the object's position,
// one world unit per `pixelsPerUnit` sprite pixels, by every camera that draws the object's layer.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Material.h"

namespace engine {

class Camera;

class SpriteRenderer : public Behaviour {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // The material shared with other renderers; the default sprite material when none is set.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_ ? material_ : defaultMaterial(); }
  void set_sharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  // Lower orders are drawn first.
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int o) { sortingOrder_ = o; }
  static const std::shared_ptr<Material>& defaultMaterial();

  ~SpriteRenderer() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameHooks() const override { return false; }

  // Renderers of active objects that `cam` draws, by sorting order (equal orders as enabled).
  static void Visible(const Camera& cam, std::vector<SpriteRenderer*>& out);
  // Appends the triangles of every such renderer to `out`, as the camera sees them on a screen of
  // `screenHeight` pixels (y from the top, like the rest of the draw list).
  static void AppendTo(const Camera& cam, float screenHeight, DrawList& out);

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  std::shared_ptr<Material> material_;
  int sortingOrder_ = 0;
};

}  // namespace engine
