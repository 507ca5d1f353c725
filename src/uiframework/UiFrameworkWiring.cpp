// The asset system greys whole trees through the UI library's grey component; it is handed in
// here, once, when this library is part of the program.
#include "assetsystem/AbAtlasMgr.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "uiframework/CUIGrey.h"

namespace {
const bool wired = [] {
  AbAtlasMgr::greyGraphic = [](engine::Graphic* graphic, bool isGrey) {
    CUIGrey* grey = graphic->gameObject()->GetComponent<CUIGrey>();
    if (!grey) grey = graphic->gameObject()->AddComponent<CUIGrey>();
    // A fresh one, or one copied with a clone, learns its graphic now.
    if (!grey->g) grey->Init(graphic);
    grey->SetGrey(isGrey);
  };
  return true;
}();
}  // namespace
