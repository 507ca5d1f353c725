#pragma once
// The toast layer, open for as long as the app runs. Each new toast starts at one height and
// pushes every toast still present up by one step.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/templates/Template.h"
#include "game/BaseUIForm.h"

class ToastUICtr : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> Mask;
  std::shared_ptr<engine::Template> toastItemPrefab;

  void OnOpen() override;
  void Find();
  void OnClose() override;
  void ShowToast(const std::string& msg, float time);

  static constexpr float kPushUp = 108;
  static constexpr float kPushSeconds = 0.5f;
  static constexpr const char* kItemPath = "prefab/ToastItem";
};
