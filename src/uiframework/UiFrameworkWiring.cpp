// What the lower libraries reach of this one, handed in here once when it is part of the program:
// the grey component the asset system greys trees with, the debug forms its preload list starts
// with, and the form manager the start component makes, ticks and ends.
#include "assetsystem/AbAtlasMgr.h"
#include "assetsystem/AbUISystem.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameFrameworkImpl.h"
#include "uiframework/CUIGrey.h"
#include "uiframework/CUIID.h"
#include "uiframework/CUIManager.h"

namespace {
CUIManager& Forms() {
  CUIManager* forms = CUIManager::Instance();
  if (!forms) throw engine::NullReferenceError(FullTypeName<CUIManager>() + " is not created");
  return *forms;
}

const bool wired = [] {
  GameFrameworkImpl::s_forms = GameFrameworkImpl::ManagerSlot::Of<CUIManager>();
  GameFrameworkImpl::s_formsUpdate = [] { Forms().Update(); };
  GameFrameworkImpl::s_formsLateUpdate = [] { Forms().LateUpdate(); };
  AbAtlasMgr::greyGraphic = [](engine::Graphic* graphic, bool isGrey) {
    CUIGrey* grey = graphic->gameObject()->GetComponent<CUIGrey>();
    if (!grey) grey = graphic->gameObject()->AddComponent<CUIGrey>();
    // A fresh one, or one copied with a clone, learns its graphic now.
    if (!grey->g) grey->Init(graphic);
    grey->SetGrey(isGrey);
  };
  AbUISystem::debugFormPaths = [] {
    return std::vector<std::string>{CUIID::Canvas_Debug, CUIID::Canvas_Log, CUIID::Canvas_Test};
  };
  return true;
}();
}  // namespace
