#pragma once
// What the chooser's two confirm dialogs share: close and cancel dismiss the dialog without a
// sound, OK confirms, and a confirmation closes the dialog and then runs its callback once.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/BaseUIForm.h"

class ChooserDialog : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> CancelBtn;
  engine::Handle<engine::GameObject> OkBtn;
  std::function<void()> CallBack;

  void OnOpen() override;
  void OnClose() override;
  virtual void Find();
  void AddListener() { Hook(true); }

  void CloseBtnOnclicke(engine::PointerEventData& eventData);
  virtual void OKBtnOnclicke(engine::PointerEventData& eventData) = 0;

 protected:
  virtual const char* FormPath() const = 0;
  virtual const char* ScreenName() const = 0;
  // Taken before the close, which ends this dialog's hooks, so the callback runs once.
  void CloseAndRun();

 private:
  void Hook(bool add);
};
