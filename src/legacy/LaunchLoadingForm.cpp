/*
 * Polls the UI pre-load each update and eases the displayed progress towards it. StartLoading
 * clears m_isComplete, which lets CustomUpdate poll; DoProgress starts a tween whose steps go
 * through SetProgress, and loadFinish finally calls the stored callback.
 */
#include "legacy/LaunchLoadingForm.h"

#include <cmath>
#include <sstream>

#include "assetsystem/ABSystem.h"
#include "engine/Debug.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CTimerManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<LaunchLoadingForm>("LaunchLoadingForm")
      .Field("LoadDuration", &LaunchLoadingForm::LoadDuration)
      .Field("LoadingBG", &LaunchLoadingForm::LoadingBG)
      .Field("progressBar", &LaunchLoadingForm::progressBar)
      .Field("Percentage", &LaunchLoadingForm::Percentage)
      .Field("orignalString", &LaunchLoadingForm::orignalString)
      .Field("CurLoadContInfoTxt", &LaunchLoadingForm::CurLoadContInfoTxt)
      .Field("BGCanvasGroup", &LaunchLoadingForm::BGCanvasGroup);
});

// 0.5 -> "50", 0.1234 -> "12.3": the share rounded to three decimals, as a percentage.
std::string PercentText(float share) {
  const double rounded = std::round(static_cast<double>(share) * 1000.0) / 1000.0;
  std::ostringstream s;
  // The default six significant digits print 50 without decimals and hide binary rounding noise.
  s << rounded * 100.0;
  return s.str();
}
}  // namespace

void LaunchLoadingForm::Initialize(CUIForm* form) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  BaseUIForm::Initialize(form);
}

void LaunchLoadingForm::OnOpen() {
  BaseUIForm::OnOpen();
  if (BGCanvasGroup.alive()) BGCanvasGroup->set_alpha(1.0f);
  // Forced, because an unforced 0 would lose to the progress left from an earlier opening.
  SetProgress(0.0f, true);
}

void LaunchLoadingForm::StartLoading(std::function<void(bool)> callback) {
  onComplete = std::move(callback);
  // Until this point the bar is scaled by 0.7, so a progress of 0.5 shows as 35 %; from here it
  // shows unscaled.
  mPersent = 1.0f;
  mGuideResComplete = false;
  ABSystem::ui.PreLoad();
  m_isComplete = false;
  engine::Debug::LogError("----开始下载资源");
}

void LaunchLoadingForm::CustomUpdate() {
  BaseUIForm::CustomUpdate();
  if (m_isComplete) return;
  const float progress = ABSystem::ui.GetPreLoadProgress();
  // Set before DoProgress, which reads it to recognise the last tween. Later updates then return
  // early and leave that tween running.
  if (ABSystem::ui.IsPreLoadDone()) m_isComplete = true;
  DoProgress(progress);
}

void LaunchLoadingForm::SetProgress(float p, bool bForce) {
  if (!bForce) p = std::max(p, m_progress);
  m_progress = p;
  if (progressBar.alive()) progressBar->Value(p * mPersent);
  if (Percentage.alive()) Percentage->set_text(orignalString + PercentText(p * mPersent) + " %");
}

void LaunchLoadingForm::DoProgress(float p) {
  // A repeated target is ignored while loading but accepted once complete: if 1.0 was already the
  // target, the closing tween must still start to carry the completion handler.
  if ((p == m_toProgress && !m_isComplete) || p < m_toProgress) return;
  m_toProgress = p;
  // The new tween starts from the displayed value, so the bar moves on without a jump.
  if (tweener) tweener->Kill();
  engine::Handle<LaunchLoadingForm> self(this);
  const bool completeAtStart = m_isComplete;
  tweener = engine::Tweens::Float(m_progress, m_toProgress, LoadDuration, [self](float v) {
    if (!self.alive()) return;
    self->SetProgress(v, false);
    if (v == 1.0f && !self->m_isComplete) self->loadFinish();
  });
  tweener->SetEase(engine::Ease::Flash).SetId(engine::TweenId(this)).SetTarget(this);
  if (completeAtStart) {
    // Fills the bar to 1 even if the last polled progress was lower, then leaves loadFinish to a
    // one-shot timer.
    tweener->OnComplete([self] {
      if (!self.alive()) return;
      self->SetProgress(1.0f, false);
      if (CTimerManager* timers = CTimerManager::Instance())
        timers->AddTimer(0, 1, CTimerManager::SingleHandler([self](int) {
          if (self.alive()) self->loadFinish();
        }));
    });
  }
}

void LaunchLoadingForm::loadFinish() {
  if (onComplete) onComplete(true);
}
