#pragma once
// A start-up progress form: starts the UI pre-load and shows its progress with an eased bar and a
// percentage. The shown progress never goes back unless forced.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"
#include "legacy/ProgressBar.h"

class LaunchLoadingForm : public BaseUIForm {
 public:
  void Initialize(CUIForm* form) override;
  void OnOpen() override;
  void OnClose() override { BaseUIForm::OnClose(); }
  void StartLoading(std::function<void(bool)> callback);
  void CustomUpdate() override;
  void SetProgress(float p, bool bForce);
  void DoProgress(float p);
  void loadFinish();

  float LoadDuration = 0.5f;
  engine::Handle<engine::Image> LoadingBG;
  engine::Handle<ProgressBar> progressBar;
  engine::Handle<engine::Text> Percentage;
  std::string orignalString;
  engine::Handle<engine::Text> CurLoadContInfoTxt;
  engine::Handle<engine::CanvasGroup> BGCanvasGroup;
  int TimeSequence = 0;
  bool m_isComplete = true;
  bool mGuideResComplete = false;
  std::function<void(bool)> onComplete;
  bool firstAdd = false;
  float mPersent = 0.7f;
  float m_progress = 0.0f;
  engine::TweenPtr tweener;
  engine::TweenPtr tweeners;
  float m_toProgress = 0.0f;
};
