// What the lower libraries reach of the game (the document opener behind the texts' links, the
// toast layer of the text service, the how-to-play screen its pager turns), handed in here once
// when this library is part of the program.
#include "assetsystem/ResManager.h"
#include "game/ToastUICtr.h"
#include "game/UIFormName.h"
#include "game/screens/DescriptionUICtrl.h"
#include "game/screens/DocumentLinks.h"
#include "uiframework/CUIManager.h"
#include "uiframework/HyperlinkText.h"
#include "uiframework/ScrollViewListener.h"

namespace {
const bool wired = [] {
  HyperlinkText::openDocument = [](const std::string& address) { return DocumentLinks::Open(address); };
  ResManager::findToastLayer = [] {
    CUIManager* forms = CUIManager::HasInstance() ? CUIManager::Instance() : nullptr;
    return engine::Handle<ToastUICtr>(forms ? forms->GetForm<ToastUICtr>(UIFormName::Canvas_ToastUI) : nullptr);
  };
  ResManager::showToast = [](const engine::Handle<ToastUICtr>& layer, const std::string& msg, float time) {
    layer->ShowToast(msg, time);
  };
  ScrollViewListener::showPosType = [](CUIComponent& ctrl, int page) {
    if (auto* help = dynamic_cast<DescriptionUICtrl*>(&ctrl)) help->ShowPosType(page);
  };
  return true;
}();
}  // namespace
