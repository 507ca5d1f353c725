#pragma once
// Greys one UI graphic by swapping its material for a grey copy and back. Graphics that share a
// material share its grey copy; the copies stay for the whole run.
#include <map>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

class CUIGrey : public engine::MonoBehaviour {
 public:
  // Remembers the graphic and the material it has now.
  void Init(engine::Graphic* graphic);
  void SetGrey(bool isGrey);

  engine::Handle<engine::Graphic> g;
  std::shared_ptr<engine::Material> mat;
  // Source material -> its grey copy, shared by every CUIGrey.
  static inline std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>> matMap;
};
