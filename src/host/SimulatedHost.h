#pragma once
// The host the game runs against here: it answers every host class and method the game calls
// (advertisements, analytics, network time, attributes and flags, the in-house utilities) on the
// bridge, and keeps what tests want to look at.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/AdService.h"
#include "host/AnalyticsLog.h"
#include "host/HostSettings.h"
#include "host/HostValue.h"

namespace host {

class SimulatedHost {
 public:
  static SimulatedHost& Get();

  // Registers the host classes on the bridge and hooks the main-thread queue (call on the main
  // thread). With a data folder, settings come from its settings file, analytics go to its
  // analytics file and the first start is kept there; without one, everything stays in memory.
  // `defaultPolicy` answers advertisements unless the settings name a policy.
  void Install(const std::string& dataDir, const AdPolicy& defaultPolicy);
  // Takes the classes off the bridge and forgets open requests, queued work and counters.
  void Uninstall();

  // Tests configure the host directly; this also applies the settings' policy and countdown.
  void Configure(const HostSettings& s);
  HostSettings settings() const;

  AdService& ads() { return ads_; }
  AnalyticsLog& analytics() { return analytics_; }

  // The device clock in ms since 1970 UTC; tests may put their own in.
  void SetDeviceClock(std::function<int64_t()> clock);
  int64_t DeviceTimeMs() const;
  int64_t NetTimeStamp() const;  // device clock + the settings' offset
  int32_t InstallDays() const;
  std::string MobileId() const;

  // The packaged resource folder that FileUtils reads; the engine's streamed-assets folder unless set.
  void SetAssetRoot(const std::string& root);
  std::string assetRoot() const;
  std::string dataDir() const;

  // The money-reward flag changes and the game is told with the "isBonusShow" message.
  void SetBonusShow(bool on);
  void SendBonusShowMessage();
  std::string messageObject() const;

  // The in-house utilities' callbacks, as the host would fire them (on the calling thread).
  // Nothing when the game has not registered the callback or it failed.
  std::optional<bool> SendKeyDown(int code);
  CallStatus SendApplicationPause(bool paused);
  CallStatus SendPermissionsResult(int requestCode, const std::string& permissions, int grantResults);

  struct Counters {
    int rateDialogs = 0;
    int bannerDestroys = 0;
    int pageLoadingNotices = 0;
    int pageHomeNotices = 0;
    std::vector<std::string> scannedFiles;
  };
  Counters counters() const;

 private:
  SimulatedHost() = default;
  void RegisterClasses();
  void LoadInstallRecord();
  // Puts the device and GPU the settings name (or this machine's own) into engine::SystemInfo.
  void ApplyDeviceFacts(const HostSettings& s);
  // Calls a registered callback outside the lock, so it may call the host again; nothing when none
  // is registered, and a failed call is logged.
  std::optional<CallResult> CallBack(ProxyPtr SimulatedHost::*slot, const char* what, const Args& args,
                                     ResultType want = ResultType::Void);

  mutable std::mutex mutex_;
  bool installed_ = false;
  HostSettings settings_ = HostSettings::Defaults();
  std::function<int64_t()> clock_;
  std::string dataDir_;
  std::string assetRoot_;
  bool assetRootSet_ = false;
  std::string messageObject_;
  int64_t firstStartMs_ = 0;
  std::string installMobileId_;
  Counters counters_;
  // What this machine reported before the settings named another device; set at the first Configure.
  std::optional<std::pair<std::string, std::string>> machineDevice_;
  ProxyPtr keyDownCallback_, pauseCallback_, permissionsCallback_;

  AdService ads_;
  AnalyticsLog analytics_;
};

}  // namespace host
