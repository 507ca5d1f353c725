#pragma once
// The confirm dialog of a theme change during play, which restarts the level.
#include <functional>

#include "game/UIFormName.h"
#include "game/screens/ChooserDialog.h"

class ThemeItemLockOkUICtrl : public ChooserDialog {
 public:
  int GoldNumber = 0;  // a theme costs nothing; kept beside the scene dialog's price

  void Init(std::function<void()> callBacke);
  void OKBtnOnclicke(engine::PointerEventData& eventData) override;

 protected:
  const char* FormPath() const override { return UIFormName::Canvas_ThemeItemLockOkUI; }
  const char* ScreenName() const override { return "ThemeItemLockOkUICtrl"; }
};
