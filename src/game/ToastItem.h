#pragma once
// One toast: shows its message, hides after its time, and is gone one second later, once its
// fade-out has run.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class ToastItem : public engine::MonoBehaviour {
 public:
  struct AToast {
    AToast(std::string msg, float time) : msg(std::move(msg)), time(time) {}
    std::string msg;
    float time;
  };

  ToastItem();

  engine::Handle<engine::RectTransform> backgroundTransform;
  engine::Handle<engine::RectTransform> messageTransform;
  bool IsBonusItem = false;

  void ShowMessage(const std::string& msg, float time);
  void Show(const AToast& toast);
  void SetMessage(const std::string& msg);
  void Hide();
  void CompleteHiding();

  void OnCreate() override;
  // Every toast starts at one height; older ones have been pushed up from it.
  void OnStart() override;

  static constexpr float kStartHeight = 475;
  static constexpr float kFadeInSeconds = 0.2f;
  static constexpr float kFadeOutSeconds = 1.0f;

 private:
  void SetShowFlag(bool on);
};
