#pragma once
// The confirm dialog of a scene purchase: shows the price and, on OK with enough gold, takes it
// and runs the purchase.
#include <functional>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "game/UIFormName.h"
#include "game/screens/ChooserDialog.h"

class SceneItemLockOkUICtrl : public ChooserDialog {
 public:
  engine::Handle<engine::Text> GoldText;
  int GoldNumber = 0;

  void Find() override;
  void Init(int goldNumber, std::function<void()> callBacke);
  void OKBtnOnclicke(engine::PointerEventData& eventData) override;

 protected:
  const char* FormPath() const override { return UIFormName::Canvas_SceneItemLockOkUI; }
  const char* ScreenName() const override { return "SceneItemLockOkUICtrl"; }
};
