#include "game/screens/SceneItemLockOkUICtrl.h"

#include <string>
#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "game/PlayerDataManger.h"
#include "uiframework/ScreenFind.h"

namespace {
const engine::TypeRegistration registration(
    [](engine::TypeRegistry& r) { r.Register<SceneItemLockOkUICtrl>("SceneItemLockOkUICtrl"); });
}  // namespace

void SceneItemLockOkUICtrl::Find() {
  ChooserDialog::Find();
  GoldText = screens::FindAs<engine::Text>(transform(), "Bg/GoldText", ScreenName());
}

void SceneItemLockOkUICtrl::Init(int goldNumber, std::function<void()> callBacke) {
  GoldNumber = goldNumber;
  if (GoldText) GoldText->set_text(std::to_string(goldNumber));
  CallBack = std::move(callBacke);
}

void SceneItemLockOkUICtrl::OKBtnOnclicke(engine::PointerEventData&) {
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Gold spent elsewhere since the dialog opened: nothing is bought and the dialog stays.
  if (player.GoldNumber() < GoldNumber) return;
  // The price and the unlocked scene land together.
  engine::Preferences::Together([&] {
    player.set_GoldNumber(player.GoldNumber() - GoldNumber);
    CloseAndRun();
  });
}
