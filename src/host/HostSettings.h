#pragma once
// What the simulated host answers about the player and the device, read from the host settings
// file in the writable folder. Tests fill a HostSettings and hand it to the host directly.
// Every key is optional, e.g.:
//   {"debug": true, "bonusShow": false, "lang": "th", "country": "TH", "appVersion": 2,
//    "appVersionName": "1.0.44", "mobileId": "m1", "mediaSource": "", "adCampaign": "",
//    "adGroup": "", "adSet": "", "installDays": 3, "netTimeOffsetMs": 0,
//    "adPolicy": "noFill:30", "adSeconds": 5, "deviceModel": "Xiaomi MI 3", "gpuName": "Adreno (TM) 330"}
#include <cstdint>
#include <optional>
#include <string>

#include "host/AdPolicy.h"

namespace host {

struct LocaleParts {
  std::string lang;     // host style, "en_US"
  std::string country;  // "US"; empty when the locale names none
};
// "de_AT.UTF-8@euro" -> {"de_AT", "AT"}; "C", "POSIX" and "" -> {"en_US", "US"}.
LocaleParts ParseLocale(const std::string& posixLocale);
// From LC_ALL, LC_MESSAGES or LANG, the first that is set.
LocaleParts SystemLocale();

struct HostSettings {
  bool debug = false;
  bool bonusShow = true;  // eligibility for money rewards
  std::string lang;
  std::string country;
  int32_t appVersion = 1;
  std::string appVersionName = "1.0.43";
  std::optional<std::string> mobileId;  // absent: the installation's own id
  std::string mediaSource, adCampaign, adGroup, adSet;
  std::optional<int32_t> installDays;  // absent: whole days since the first start
  int64_t netTimeOffsetMs = 0;
  std::optional<AdPolicy> adPolicy;  // absent: the program's choice (panel on screen, reward headless)
  double adSeconds = 5.0;            // the panel's countdown
  // The phone the host pretends to be; absent: what this machine reports (engine::SystemInfo).
  std::optional<std::string> deviceModel;
  std::optional<std::string> gpuName;

  // The defaults, with language and country from the system locale.
  static HostSettings Defaults();
  // Reads the file over the defaults. A missing or unreadable file, or one that is not a JSON
  // object, gives the defaults and one log line; a key of the wrong type keeps its default and
  // is named in a log line.
  static HostSettings Load(const std::string& path);
  static HostSettings FromJsonText(const std::string& text, const std::string& source);

  static constexpr const char* kFileName = "host_settings.json";
  static constexpr size_t kMaxDeviceNameLength = 256;
};

}  // namespace host
