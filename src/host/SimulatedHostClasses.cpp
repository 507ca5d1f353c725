// The host classes the game calls, with their methods as the host declares them.
#include <filesystem>

#include "engine/Debug.h"
#include "host/HostBridge.h"
#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "host/MainThreadQueue.h"
#include "host/PackagedFiles.h"
#include "host/SimulatedHost.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using K = ParamKind;
using R = ResultType;

void Note(const std::string& text) { engine::Debug::Log("host: " + text); }

// Calls a callback object later, on the main thread, as the host's utilities do.
void InvokeLater(const ProxyPtr& cb, Args args) {
  // Lets handlers pass on an optional callback without queueing a job that has nothing to call.
  if (!cb) return;
  // The job owns its arguments, since the caller's list is gone by the time the queue runs it.
  MainThreadQueue::Get().Post([cb, args = std::move(args)] {
    CallResult r = cb->Invoke(names::kInvokeMethod, args);
    if (!r.ok()) engine::Debug::LogError("host: callback " + cb->interfaceName() + " failed: " + r.message);
  });
}

// Each path is resolved against its own root: the source against the asset root, the target
// against the data folder. A refused path or a failed copy leaves as a runtime_error with the
// reason, so code after a call to this runs only when the copy succeeded.
void CopyPackaged(SimulatedHost& h, const std::string& src, const std::string& dst) {
  std::string why;
  auto from = PackagedFiles::ResolveInside(h.assetRoot(), src, why, false);
  if (!from) throw std::runtime_error(why);
  auto to = PackagedFiles::TargetInside(h.dataDir(), dst, why);
  if (!to) throw std::runtime_error(why);
  std::error_code ec;
  // The result is not checked here because the copy sets ec again; a folder that could not be made
  // shows up as a failed copy.
  fs::create_directories(to->parent_path(), ec);
  // Links inside the packaged folder are not followed out of it.
  fs::copy(*from, *to,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks, ec);
  if (ec) throw std::runtime_error("copy of " + src + " failed: " + ec.message());
}

}  // namespace

// Builds one HostClass per name, defines its methods and hands it to the bridge. The handlers keep
// a plain pointer to this object, which holds because the host is the static in Get and lasts
// until the program ends. Handlers that touch counters or callback slots lock the mutex
// themselves, while those that read settings go through the locking getters.
void SimulatedHost::RegisterClasses() {
  SimulatedHost* self = this;
  // Keeps null apart from an empty string. Handlers that need plain text turn null into "" with
  // value_or, while statEvent passes it on as null.
  auto str = [](const Value& v) { return v.AsNullableString(); };
  // Calls the game only announces: the host counts them for tests and notes them in the log.
  using C = SimulatedHost::Counters;
  // Builds a handler that raises one counter, chosen by a member pointer: with &C::bannerDestroys,
  // two calls to destroyBannerView leave that field two higher.
  auto counted = [self](int C::*field, const char* note) {
    return [self, field, note](const Args&) {
      {
        // The inner scope ends before Note, so the log is written without holding the mutex.
        std::lock_guard lock(self->mutex_);
        ++(self->counters_.*field);
      }
      Note(note);
      return Value();
    };
  };

  auto vanta = std::make_shared<HostClass>(names::kVantaTool);
  // The order changes on the way: the game passes flag, text, listener, while Request takes the
  // text before the flag. The leading true is what tells this request from the one in
  // showFullVideoAD. A null listener is passed on as a null pointer.
  vanta->Define("showRewardAD", {P(K::Bool), P(K::String), ProxyParam(names::kRewardAdCloseListener)}, R::Void,
                [self](const Args& a) {
                  self->ads_.Request(true, a[1].AsNullableString().value_or(""), a[0].AsBool(),
                                     a[2].isNull() ? nullptr : a[2].AsProxy());
                  return Value();
                });
  vanta->Define("showFullVideoAD", {P(K::Bool), P(K::String), ProxyParam(names::kAdCloseListener)}, R::Void,
                [self](const Args& a) {
                  self->ads_.Request(false, a[1].AsNullableString().value_or(""), a[0].AsBool(),
                                     a[2].isNull() ? nullptr : a[2].AsProxy());
                  return Value();
                });
  vanta->Define("getNetTimeStamp", {}, R::Long, [self](const Args&) { return Value(self->NetTimeStamp()); });
  // The object parameter is part of the declared signature; its value is not read.
  vanta->Define("showRateDialog", {P(K::Object)}, R::Void, counted(&C::rateDialogs, "rate dialog shown"));
  vanta->Define("destroyBannerView", {}, R::Void, counted(&C::bannerDestroys, "banner destroyed"));
  HostBridge::Get().RegisterClass(vanta);

  auto base = std::make_shared<HostClass>(names::kVantaBaseTool);
  base->Define("statEvent", {P(K::String), P(K::String), P(K::String), P(K::String)}, R::Void,
               [self, str](const Args& a) {
                 AnalyticsEvent e;
                 // Stamped with the device clock, not the network time, so the settings' offset
                 // does not move recorded events.
                 e.timeMs = self->DeviceTimeMs();
                 e.event = str(a[0]);
                 e.location = str(a[1]);
                 e.remark1 = str(a[2]);
                 e.remark2 = str(a[3]);
                 self->analytics_.Append(e);
                 return Value();
               });
  // The generic parameter accepts a pointer to a member of whatever type, so int, string and bool
  // getters share this helper. Each call copies the settings anew, so a change made by Configure
  // or SetBonusShow shows at the next call.
  auto setting = [self](auto field) { return [self, field](const Args&) { return Value(self->settings().*field); }; };
  base->Define("appVersion", {}, R::Int, setting(&HostSettings::appVersion));
  base->Define("appVersionName", {}, R::String, setting(&HostSettings::appVersionName));
  // Not a plain settings field: without an id in the settings, the one from the install record
  // answers. installDays below works the same way from the recorded first start.
  base->Define("mobileId", {}, R::String, [self](const Args&) { return Value(self->MobileId()); });
  base->Define("mediaSource", {}, R::String, setting(&HostSettings::mediaSource));
  base->Define("adCampaign", {}, R::String, setting(&HostSettings::adCampaign));
  base->Define("adGroup", {}, R::String, setting(&HostSettings::adGroup));
  base->Define("adSet", {}, R::String, setting(&HostSettings::adSet));
  base->Define("lang", {}, R::String, setting(&HostSettings::lang));
  base->Define("installDays", {}, R::Int, [self](const Args&) { return Value(self->InstallDays()); });
  base->Define("country", {}, R::String, setting(&HostSettings::country));
  base->Define("isBonusShow", {}, R::Bool, setting(&HostSettings::bonusShow));
  base->Define("isDebug", {}, R::Bool, setting(&HostSettings::debug));
  base->Define("whenShowPageLoading", {}, R::Void, counted(&C::pageLoadingNotices, "loading page shown"));
  base->Define("whenShowPageHome", {}, R::Void, counted(&C::pageHomeNotices, "home page shown"));
  HostBridge::Get().RegisterClass(base);

  auto utils = std::make_shared<HostClass>(names::kAndroidUtils);
  utils->Define("Reboot", {}, R::Void, [](const Args&) {
    Note("restart asked for; the desktop program goes on");
    return Value();
  });
  utils->Define("Reboot2", {P(K::Int)}, R::Void, [](const Args& a) {
    Note("restart in " + std::to_string(a[0].AsInt()) + " ms asked for; the desktop program goes on");
    return Value();
  });
  utils->Define("RequestFloatViewPermission", {}, R::Void, [](const Args&) {
    Note("floating-window permission asked for");
    return Value();
  });
  // Answers 0 whatever permission is named.
  utils->Define("CheckSelfPermission", {P(K::String)}, R::Int, [](const Args&) { return Value(0); });
  utils->Define("SaveImageToGallery", {P(K::String), P(K::String), ProxyParam(names::kIActionOne)}, R::Void,
                [str](const Args& a) {
                  std::string name = str(a[0]).value_or("");
                  Note("image " + name + " handed to the gallery");
                  // The callback receives the name from the first argument, with null turned into
                  // an empty string, and runs from the main-thread queue rather than inside this
                  // call.
                  if (!a[2].isNull()) InvokeLater(a[2].AsProxy(), {Value(name)});
                  return Value();
                });
  utils->Define("CloseSplash", {}, R::Void, [](const Args&) {
    Note("splash closed");
    return Value();
  });
  utils->Define("ReadtPhoneState", {}, R::String, [](const Args&) { return Value(std::string()); });
  utils->Define("ShowDialog", {P(K::String), P(K::String), P(K::String), ProxyParam(names::kIActionZero)}, R::Void,
                [str](const Args& a) {
                  // No one to press the button on a desktop: the dialog is logged and confirmed.
                  Note("dialog \"" + str(a[0]).value_or("") + "\": " + str(a[1]).value_or("") + " [" +
                       str(a[2]).value_or("") + "]");
                  // Queued with an empty argument list, so the confirmation does not arrive while
                  // the game is still inside ShowDialog.
                  if (!a[3].isNull()) InvokeLater(a[3].AsProxy(), {});
                  return Value();
                });
  // Builds a handler that stores its proxy in the chosen slot, which CallBack reads when an event
  // is sent. A slot holds one callback: a second registration replaces the first, and null clears
  // it.
  auto keep = [self](ProxyPtr SimulatedHost::*slot) {
    return [self, slot](const Args& a) {
      std::lock_guard lock(self->mutex_);
      self->*slot = a[0].isNull() ? nullptr : a[0].AsProxy();
      return Value();
    };
  };
  utils->Define("AddRequestPermissionsResult", {ProxyParam(names::kIActionThree)}, R::Void,
                keep(&SimulatedHost::permissionsCallback_));
  utils->Define("AddKeyDownNotify", {ProxyParam(names::kIFuncOne)}, R::Void, keep(&SimulatedHost::keyDownCallback_));
  // Despite its name, this call reports no pause: it registers the callback that
  // SendApplicationPause fires.
  utils->Define("OnApplicationPause", {ProxyParam(names::kIActionOne)}, R::Void, keep(&SimulatedHost::pauseCallback_));
  HostBridge::Get().RegisterClass(utils);

  auto files = std::make_shared<HostClass>(names::kFileUtils);
  files->Define("ReadAssetFileBytes", {P(K::String)}, R::Bytes, [self, str](const Args& a) {
    std::string why;
    auto bytes = PackagedFiles::Read(self->assetRoot(), str(a[0]).value_or(""), why);
    if (!bytes) {
      engine::Debug::LogWarning("host: ReadAssetFileBytes: " + why);
      // Thrown so that a failed read is not mistaken for an empty file, which would come back as
      // zero bytes.
      throw std::runtime_error(why);
    }
    return Value(std::move(*bytes));
  });
  files->Define("CopyAssets", {P(K::String), P(K::String)}, R::Void, [self, str](const Args& a) {
    // Copies on the calling thread, so the method returns only when the work is done or has
    // failed.
    CopyPackaged(*self, str(a[0]).value_or(""), str(a[1]).value_or(""));
    return Value();
  });
  files->Define("CopyAssetsSync", {P(K::String), P(K::String), ProxyParam(names::kRunnable)}, R::Void,
                [self, str](const Args& a) {
                  CopyPackaged(*self, str(a[0]).value_or(""), str(a[1]).value_or(""));
                  // Reached only after a successful copy, because CopyPackaged throws otherwise; a
                  // failed copy never runs the callback.
                  if (!a[2].isNull()) {
                    ProxyPtr cb = a[2].AsProxy();
                    MainThreadQueue::Get().Post([cb] {
                      // This interface is called through kRunMethod, which is why InvokeLater with
                      // its kInvokeMethod does not serve here.
                      CallResult r = cb->Invoke(names::kRunMethod, {});
                      if (!r.ok()) engine::Debug::LogError("host: copy callback failed: " + r.message);
                    });
                  }
                  return Value();
                });
  HostBridge::Get().RegisterClass(files);

  auto scanner = std::make_shared<HostClass>(names::kPhotoScanner);
  scanner->Define("ToScanner", {P(K::Object), P(K::StringArray), P(K::StringArray)}, R::Void,
                  [self](const Args& a) {
                    // A null list is accepted and records nothing.
                    if (a[1].isNull()) return Value();
                    for (const std::string& p : a[1].AsStringArray()) {
                      Note("media scanner told of " + p);
                      // Locked once per path and after the note, so logging stays outside the
                      // lock. Paths are kept in order and repeats are not merged.
                      std::lock_guard lock(self->mutex_);
                      self->counters_.scannedFiles.push_back(p);
                    }
                    return Value();
                  });
  HostBridge::Get().RegisterClass(scanner);
}

}  // namespace host
