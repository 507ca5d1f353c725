#include "uiframework/CUIGrey.h"

#include "engine/templates/TypeRegistry.h"

namespace {
// The graphic and its remembered material are not copied with a clone: the atlas manager's greying
// initialises a copied CUIGrey again with the graphic beside it.
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<CUIGrey>("CUIGrey"); });
}  // namespace

void CUIGrey::Init(engine::Graphic* graphic) {
  g = engine::Handle<engine::Graphic>(graphic);
  mat = graphic ? graphic->material() : nullptr;
}

void CUIGrey::SetGrey(bool isGrey) {
  engine::Graphic* graphic = g.get();
  if (!graphic || !mat) return;
  if (!isGrey) {
    graphic->set_material(mat);
    return;
  }
  std::shared_ptr<engine::Material>& grey = matMap[mat];
  if (!grey) {
    grey = engine::Material::Copy(*mat);
    grey->set_shader(engine::Shader::Find("UI/Default_Grey"));
  }
  graphic->set_material(grey);
}
