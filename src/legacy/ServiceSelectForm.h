/*
 * Keeps handles to the form's controls, which OnOpen fills and OnOkClick reads.
 */
#pragma once
// A development form for choosing the server and the resource source before start-up goes on.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/BaseUIForm.h"

class ServiceSelectForm : public BaseUIForm {
 public:
  void OnOpen() override;
  void OnClose() override;
  void OnOkClick();
  void DoResult(int) {}
  static std::string ReplaceSpaceTxt(const std::string& value);
  void SetCallBack(std::function<void()> vCallBack) { mCallBack = std::move(vCallBack); }

  // These handles are empty before the first OnOpen and may stay so if a control is not found, so
  // test alive() before use.
  engine::Handle<engine::RectTransform> FrameTrans;
  engine::Handle<engine::Button> BtnOK;
  engine::Handle<engine::Toggle> SerDebug, SerMorlavDebug, SerTest, SerRelease;
  engine::Handle<engine::Toggle> ResLocal, ResDebug, ResMorlavDebug, ResTest, ResRelease;
  engine::Handle<engine::InputField> IdInput, TokenInput;
  std::function<void()> mCallBack;

 private:
  // True while OnOkClick is attached to BtnOK.
  bool hooked_ = false;
};
