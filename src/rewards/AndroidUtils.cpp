/*
 * Forwards each request to a static method of a host class, after making sure the host has the
 * callbacks it reports through. Answers travel the other way: a callback may arrive on a host
 * thread, so its work is queued to the main thread if needed and then run by a one-shot timer.
 * Requests run directly on the calling thread, and a failing host call throws to the caller.
 */
#include "rewards/AndroidUtils.h"

#include <memory>
#include <utility>

#include "framework/CEventID.h"
#include "framework/CTimerManager.h"
#include "framework/EventRouter.h"
#include "framework/GameFramework.h"
#include "framework/LOG.h"
#include "host/MainThreadQueue.h"
#include "rewards/AndroidHelper.h"
#include "rewards/JFunc.h"

void AndroidUtils::EnsureInit() {
  if (bInit) return;
  // Set before the registrations, so if one of them throws, later wrappers carry on without
  // registering again.
  bInit = true;
  AndroidHelper::CallStaticMethod(UtilsClass, "AddRequestPermissionsResult",
                                  {std::make_shared<JAction::Three<int32_t, std::string, int32_t>>(&OnRequestPermissionsResult)});
  AndroidHelper::CallStaticMethod(UtilsClass, "AddKeyDownNotify",
                                  {std::make_shared<JFunc::One<bool, int32_t>>(&OnAddKeyDownNotify)});
  AndroidHelper::CallStaticMethod(UtilsClass, "OnApplicationPause", {std::make_shared<JAction::One<bool>>(&OnApplicationPause)});
}

namespace {
// A 0 ms one-shot timer: it takes itself off the list before the work runs, at the timer
// service's next tick.
void AtNextTimerTick(std::function<void()> work) {
  auto* timers = CTimerManager::Instance();
  if (!timers) {
    LOG::Warn("no timer service: a 0 ms wait is dropped", true);
    return;
  }
  // The timer's id is known only once AddTimer returns, yet the handler needs it to remove itself.
  // Both share this box, which is filled in after the handler has been built.
  auto seq = std::make_shared<int>(0);
  *seq = timers->AddTimer(0, 1, CTimerManager::SingleHandler([seq, work = std::move(work)](int) {
    // Removal comes first, so the timer is already off the list if the work throws or adds timers
    // of its own.
    if (auto* t = CTimerManager::Instance()) t->RemoveTimer(*seq);
    work();
  }));
}
}  // namespace

void AndroidUtils::OnMainThread(std::function<void()> work) {
  // The closure is mutable because it moves its work into the timer, which makes it good for a
  // single run.
  auto add = [work = std::move(work)]() mutable { AtNextTimerTick(std::move(work)); };
  host::MainThreadQueue& queue = host::MainThreadQueue::Get();
  // The timer service is not locked, so a host thread only queues the addition.
  if (queue.IsMainThread()) add();
  else queue.Post(std::move(add));
}

void AndroidUtils::CopyAssets(const std::string& src, const std::string& dst) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(FileUtilsClass, "CopyAssets", {src, dst});
}

void AndroidUtils::CopyAssetsSync(const std::string& src, const std::string& dst, const host::ProxyPtr& callback) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(FileUtilsClass, "CopyAssetsSync", {src, dst, callback});
}

void AndroidUtils::Reboot() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(UtilsClass, "Reboot");
}

void AndroidUtils::Reboot2(int delayMS) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(UtilsClass, "Reboot2", {delayMS});
}

void AndroidUtils::RequestFloatViewPermission() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(UtilsClass, "RequestFloatViewPermission");
}

// In the editor the answer is int32_t's default, 0, which is also the value Android uses for a
// granted permission.
int AndroidUtils::CheckSelfPermission(const std::string& strPermissions) {
  EnsureInit();
  return AndroidHelper::CallStaticMethod<int32_t>(UtilsClass, "CheckSelfPermission", {strPermissions});
}

void AndroidUtils::RequestPermissions(int reqPerCode, const std::string& strPermissions) {
  EnsureInit();
  // The router is looked for first; without one the request is logged and dropped, and the caller
  // gets no sign of it.
  if (!EventRouter::HasInstance()) {
    LOG::Error("RequestPermissions: 没有事件路由", false);
    return;
  }
  EventRouter::Instance()->BroadCastEvent<int, std::string, int>(Framework::CEventID::ON_ANDROID_PERMISSION_REQ, reqPerCode,
                                                                 strPermissions, 0);
}

void AndroidUtils::SaveImageToGallery(const std::string& fileName, const std::string& description,
                                      std::function<void(std::string)> callback) {
  EnsureInit();
  // Unlike the three callbacks registered in EnsureInit, this one is not passed through
  // OnMainThread here, so the caller should not assume which thread it runs on.
  AndroidHelper::CallStaticMethod(UtilsClass, "SaveImageToGallery",
                                  {fileName, description, std::make_shared<JAction::One<std::string>>(std::move(callback))});
}

void AndroidUtils::CloseSplash() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(UtilsClass, "CloseSplash");
}

// Gives an empty string in the editor or when the host answers null.
std::string AndroidUtils::ReadtPhoneState() {
  EnsureInit();
  return AndroidHelper::CallStaticMethod<std::string>(UtilsClass, "ReadtPhoneState");
}

void AndroidUtils::ShowDialog(const std::string& strTitle, const std::string& strMsg, const std::string& positiveButtonTitle,
                              const std::shared_ptr<JAction::Zero>& onOkClick) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(UtilsClass, "ShowDialog", {strTitle, strMsg, positiveButtonTitle, onOkClick});
}

void AndroidUtils::OnRequestPermissionsResult(int requestCode, std::string permissions, int grantResults) {
  // The values are captured by copy or move because the work runs after this call has returned to
  // the host.
  OnMainThread([requestCode, permissions = std::move(permissions), grantResults] {
    LOG::Error("requestCode = " + std::to_string(requestCode) + " permissions = " + permissions +
                   " grantResults =" + std::to_string(grantResults),
               true);
  });
}

bool AndroidUtils::OnAddKeyDownNotify(int code) {
  // The host needs the answer at once, so the key is judged on the calling thread and not in
  // queued work. Only code 4 is taken; any other key returns false.
  if (code != AndroidKeyCode::KEYCODE_BACK) return false;
  LOG::Error("拦截android返回键", true);
  OnMainThread([] {});
  return true;
}

void AndroidUtils::OnApplicationPause(bool pauseStatus) {
  OnMainThread([pauseStatus] {
    LOG::Error(std::string("进入后台:") + (pauseStatus ? "True" : "False"), true);
    // Going into the background is only logged. The return, with pauseStatus false, is what
    // reaches the framework, and only if an instance already exists.
    if (pauseStatus) return;
    if (GameFramework* framework = GameFramework::HasInstance() ? GameFramework::Instance() : nullptr)
      framework->OnAndroidApplicationWillEnterForeground("");
  });
}
