/*
 * Holds the state behind the simulated host: settings, device clock, install record, counters and
 * the callbacks the game registered. Install stores the data folder first, then loads the install
 * record, applies the settings and registers the classes whose handlers read this state. A mutex
 * that is not recursive guards the settings, clock, folders, counters and callback slots, so
 * methods copy what they need under it and let go before they call a clock, a callback or another
 * method that locks. Events for the game leave either as a posted message or through CallBack.
 */
#include "host/SimulatedHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/WholeFile.h"
#include "host/HostBridge.h"
#include "host/HostMessenger.h"
#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "host/MainThreadQueue.h"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstallFile = "host_install.json";
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Prints two random values as eight zero-padded hex digits each, so the id has 16 characters and
// buf one more for the terminator. Values 0x1a and 0xff would give 0000001a000000ff.
std::string NewInstallationId() {
  std::random_device rd;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x%08x", static_cast<unsigned>(rd()), static_cast<unsigned>(rd()));
  return buf;
}

// Whole or not at all, so a failed write keeps the old record.
bool WriteFileReplacing(const fs::path& path, const std::string& text) { return bool(engine::WriteWholeFile(path.string(), text)); }

}  // namespace

SimulatedHost& SimulatedHost::Get() {
  static SimulatedHost host;
  return host;
}

void SimulatedHost::Install(const std::string& dataDir, const AdPolicy& defaultPolicy) {
  MainThreadQueue::Get().Install();
  HostSettings s = dataDir.empty() ? HostSettings::Defaults()
                                   : HostSettings::Load((fs::path(dataDir) / HostSettings::kFileName).string());
  {
    // Taken only after the settings file has been read, so file work does not hold up other
    // threads.
    std::lock_guard lock(mutex_);
    dataDir_ = dataDir;
    if (messageObject_.empty()) messageObject_ = names::kMessageObject;
  }
  analytics_.SetFile(dataDir.empty() ? "" : (fs::path(dataDir) / AnalyticsLog::kFileName).string());
  // Goes in before Configure, which replaces it only when the settings name a policy of their own.
  ads_.SetPolicy(defaultPolicy);
  // Reads dataDir_, so it must follow the locked block above. A new record is dated by
  // DeviceTimeMs, so a test clock has to be set before Install to count here.
  LoadInstallRecord();
  Configure(s);
  // A repeated Install takes over the new folder and settings but leaves the registered classes as
  // they are.
  if (!installed_) RegisterClasses();
  installed_ = true;
}

void SimulatedHost::Uninstall() {
  for (const char* c : {names::kVantaTool, names::kVantaBaseTool, names::kAndroidUtils, names::kFileUtils,
                        names::kPhotoScanner})
    HostBridge::Get().UnregisterClass(c);
  MainThreadQueue::Get().Clear();
  ads_.Reset();
  ads_.SetPresenter(nullptr);
  analytics_.SetFile("");
  analytics_.ClearRecorded();
  std::lock_guard lock(mutex_);
  installed_ = false;
  settings_ = HostSettings::Defaults();
  clock_ = nullptr;
  dataDir_.clear();
  assetRootSet_ = false;
  assetRoot_.clear();
  messageObject_ = names::kMessageObject;
  counters_ = Counters{};
  // Emptying the slot after putting the names back lets the next Configure capture this machine's
  // names again.
  if (machineDevice_) {
    engine::SystemInfo::deviceModel = machineDevice_->first;
    engine::SystemInfo::graphicsDeviceName = machineDevice_->second;
    machineDevice_.reset();
  }
  keyDownCallback_.reset();
  pauseCallback_.reset();
  permissionsCallback_.reset();
}

void SimulatedHost::Configure(const HostSettings& s) {
  {
    std::lock_guard lock(mutex_);
    settings_ = s;
  }
  // Settings without a policy leave the one already in ads_ in force.
  if (s.adPolicy) ads_.SetPolicy(*s.adPolicy);
  ads_.SetSeconds(s.adSeconds);
  ApplyDeviceFacts(s);
}

void SimulatedHost::ApplyDeviceFacts(const HostSettings& s) {
  // Captured once, before the first overwrite; a later capture would mistake a name from the
  // settings for the machine's own. If one configuration names a phone and the next names none,
  // the machine's model comes back.
  if (!machineDevice_) machineDevice_.emplace(engine::SystemInfo::deviceModel, engine::SystemInfo::graphicsDeviceName);
  engine::SystemInfo::deviceModel = s.deviceModel.value_or(machineDevice_->first);
  engine::SystemInfo::graphicsDeviceName = s.gpuName.value_or(machineDevice_->second);
}

HostSettings SimulatedHost::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void SimulatedHost::LoadInstallRecord() {
  std::string dir;
  {
    std::lock_guard lock(mutex_);
    dir = dataDir_;
  }
  // DeviceTimeMs locks the mutex itself, so it is called only after the block above has released
  // it.
  int64_t first = DeviceTimeMs();
  std::string id;
  // Stays true unless a well-formed record is read, so a missing or damaged file is replaced by
  // one that starts now.
  bool write = true;
  if (!dir.empty()) {
    fs::path path = fs::path(dir) / kInstallFile;
    std::ifstream in(path, std::ios::binary);
    if (in) {
      // The false argument makes bad JSON come back as a discarded value instead of an exception.
      // The type checks below do the same job for get, which would throw on a wrong type.
      auto j = nlohmann::json::parse(in, nullptr, false);
      if (!j.is_discarded() && j.is_object() && j.contains("firstStartMs") && j["firstStartMs"].is_number_integer() &&
          j.contains("mobileId") && j["mobileId"].is_string()) {
        first = j["firstStartMs"].get<int64_t>();
        id = j["mobileId"].get<std::string>();
        write = false;
      } else {
        engine::Debug::LogWarning("host: install record " + path.string() + " is damaged; starting it anew");
      }
    }
  }
  if (id.empty()) id = NewInstallationId();
  if (write && !dir.empty()) {
    nlohmann::json j{{"firstStartMs", first}, {"mobileId", id}};
    fs::path path = fs::path(dir) / kInstallFile;
    // A failed write is only logged: the values still serve this run, but the next start will not
    // find them.
    if (!WriteFileReplacing(path, j.dump(2) + "\n"))
      engine::Debug::LogError("host: cannot write the install record " + path.string());
  }
  std::lock_guard lock(mutex_);
  firstStartMs_ = first;
  installMobileId_ = id;
}

void SimulatedHost::SetDeviceClock(std::function<int64_t()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

int64_t SimulatedHost::DeviceTimeMs() const {
  std::function<int64_t()> c;
  {
    std::lock_guard lock(mutex_);
    // Copied out and called unlocked, so a test clock may itself ask the host for something.
    c = clock_;
  }
  return c ? c() : SystemNowMs();
}

// Shifts the device clock by the settings' offset: a clock of 1000 ms and an offset of -400 give
// 600.
int64_t SimulatedHost::NetTimeStamp() const {
  int64_t offset;
  {
    std::lock_guard lock(mutex_);
    offset = settings_.netTimeOffsetMs;
  }
  // Unsigned: a silly offset wraps instead of overflowing.
  return static_cast<int64_t>(static_cast<uint64_t>(DeviceTimeMs()) + static_cast<uint64_t>(offset));
}

int32_t SimulatedHost::InstallDays() const {
  int64_t first;
  {
    std::lock_guard lock(mutex_);
    // A number in the settings wins over the install record and is returned as it stands, without
    // the limits below.
    if (settings_.installDays) return *settings_.installDays;
    first = firstStartMs_;
  }
  // Counts whole days: 47 hours after the first start is 1, 48 hours is 2. A clock set back before
  // the first start gives 0.
  int64_t days = (DeviceTimeMs() - first) / kDayMs;
  return days < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(days, INT32_MAX));
}

std::string SimulatedHost::MobileId() const {
  std::lock_guard lock(mutex_);
  return settings_.mobileId ? *settings_.mobileId : installMobileId_;
}

void SimulatedHost::SetAssetRoot(const std::string& root) {
  std::lock_guard lock(mutex_);
  assetRoot_ = root;
  assetRootSet_ = true;
}

std::string SimulatedHost::assetRoot() const {
  std::lock_guard lock(mutex_);
  // The flag marks the override, not the text, so even an empty root counts once it has been set.
  return assetRootSet_ ? assetRoot_ : engine::Application::streamingAssetsPath;
}

std::string SimulatedHost::dataDir() const {
  std::lock_guard lock(mutex_);
  return dataDir_;
}

void SimulatedHost::SetBonusShow(bool on) {
  {
    std::lock_guard lock(mutex_);
    settings_.bonusShow = on;
  }
  // Sent after the lock is released, because the message is built through getters that lock again.
  SendBonusShowMessage();
}

void SimulatedHost::SendBonusShowMessage() {
  std::string target = messageObject();
  bool on = settings().bonusShow;
  HostMessenger::Post(target, names::kIsBonusShowMessage, on ? "true" : "false");
}

std::string SimulatedHost::messageObject() const {
  std::lock_guard lock(mutex_);
  // Covers calls made before the first Install, when no name has been stored yet.
  return messageObject_.empty() ? std::string(names::kMessageObject) : messageObject_;
}

std::optional<CallResult> SimulatedHost::CallBack(ProxyPtr SimulatedHost::*slot, const char* what, const Args& args,
                                                  ResultType want) {
  ProxyPtr cb;
  {
    std::lock_guard lock(mutex_);
    // Only the slot is read under the lock. A callback that registers a new one locks the same
    // mutex and would deadlock if it were still held.
    cb = this->*slot;
  }
  if (!cb) return std::nullopt;
  CallResult r = cb->Invoke(names::kInvokeMethod, args, want);
  if (!r.ok()) engine::Debug::LogError(std::string("host: ") + what + " callback failed: " + r.message);
  return r;
}

std::optional<bool> SimulatedHost::SendKeyDown(int code) {
  std::optional<CallResult> r = CallBack(&SimulatedHost::keyDownCallback_, "key-down", {code}, ResultType::Bool);
  if (!r || !r->ok()) return std::nullopt;
  return r->value.AsBool();
}

CallStatus SimulatedHost::SendApplicationPause(bool paused) {
  std::optional<CallResult> r = CallBack(&SimulatedHost::pauseCallback_, "pause", {paused});
  // MethodNotFound also stands for "no callback registered", so the caller cannot tell the two
  // apart by the status.
  return r ? r->status : CallStatus::MethodNotFound;
}

CallStatus SimulatedHost::SendPermissionsResult(int requestCode, const std::string& permissions, int grantResults) {
  std::optional<CallResult> r =
      CallBack(&SimulatedHost::permissionsCallback_, "permissions", {requestCode, permissions, grantResults});
  return r ? r->status : CallStatus::MethodNotFound;
}

SimulatedHost::Counters SimulatedHost::counters() const {
  std::lock_guard lock(mutex_);
  return counters_;
}

}  // namespace host
