/*
 * Runs two named timers on one component: a repeating minute tick that reports play time and saves
 * the count, and a single wait that opens the click lock again. The constructor ties both names to
 * their methods, so they are known before OnCreate starts the tick.
 */
#include "game/Main.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<Main>("Main"); });

constexpr const char* kTimeInvoke = "TimeInvoke";
constexpr const char* kUnlock = "isCanOnClickeChangeInvoke";
}  // namespace

Main::Main() {
  RegisterMethod(kTimeInvoke, [this] { TimeInvoke(); });
  RegisterMethod(kUnlock, [this] { isCanOnClickeChangeInvoke(); });
}

void Main::OnCreate() {
  Instance = engine::Handle<Main>(this);
  GameTimeStatistics();
}

void Main::OnDestroy() {
  CancelInvoke(kTimeInvoke);
  // Cleared only if it still points here, so a newer Main that has taken the place stays
  // reachable.
  if (Instance.get() == this) Instance.reset();
}

void Main::GameTimeStatistics() {
  if (engine::Preferences::GetInt(GameTimeMask) < kMaxReportedMinutes) InvokeRepeating(kTimeInvoke, kMinute, kMinute);
}

void Main::TimeInvoke() {
  const int minutes = engine::Preferences::GetInt(GameTimeMask);
  // With 119 saved, a tick reports and saves 120; the following tick lands here and cancels
  // itself.
  if (minutes >= kMaxReportedMinutes) {
    CancelInvoke(kTimeInvoke);
    return;
  }
  SuperDataSdk::DataAPI(ToString(APIstatEvent::play_time), std::to_string(minutes + 1));
  engine::Preferences::SetInt(GameTimeMask, minutes + 1);
}

bool Main::ButtonOnclickTime() {
  if (isCanOnClicke) return false;
  isCanOnClicke = true;
  Invoke(kUnlock, kClickLock);
  return true;
}

void Main::isCanOnClickeChangeInvoke() {
  CancelInvoke(kUnlock);
  isCanOnClicke = false;
}
