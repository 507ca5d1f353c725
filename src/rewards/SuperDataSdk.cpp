/*
 * Forwards analytics events and attribute queries to one host class through hostcall. Each getter
 * first asks PlayerLink for the build flag and calls the host only when it is off. Lang is the one
 * getter that reworks the host's answer, turning the code into a table language name.
 */
#include "rewards/SuperDataSdk.h"

#include <algorithm>

#include "framework/LOG.h"
#include "rewards/HostCall.h"
#include "rewards/LanguageLookup.h"
#include "rewards/PlayerLink.h"

namespace {
bool Vanta() { return PlayerLink::Get().VantaBuild(); }
std::string HostText(const char* method) { return hostcall::Get<std::string>(SuperDataSdk::HostClass, method); }
}  // namespace

void SuperDataSdk::DataAPI(const std::string& statEvent, const Text& remark1, const Text& remark2,
                           const Text& location) {
  if (Vanta()) return;
  // Location is last in this signature but second for the host; all three are optional texts, so a
  // mix-up would still compile.
  hostcall::Run(HostClass, "statEvent",
                {host::Value(statEvent), host::Value(location), host::Value(remark1), host::Value(remark2)});
}

int SuperDataSdk::AppVersion() { return Vanta() ? 1 : hostcall::Get<int32_t>(HostClass, "appVersion"); }
std::string SuperDataSdk::AppVersionName() { return Vanta() ? "" : HostText("appVersionName"); }
std::string SuperDataSdk::MobileId() { return Vanta() ? "12355" : HostText("mobileId"); }
std::string SuperDataSdk::MediaSource() { return Vanta() ? "" : HostText("mediaSource"); }
std::string SuperDataSdk::AdCampaign() { return Vanta() ? "" : HostText("adCampaign"); }
std::string SuperDataSdk::AdGroup() { return Vanta() ? "" : HostText("adGroup"); }
std::string SuperDataSdk::AdSet() { return Vanta() ? "" : HostText("adSet"); }

SuperDataSdk::Text SuperDataSdk::Lang() {
  if (Vanta()) return std::string("Chinese");
  std::string code = HostText("lang");
  Log::Info("安卓返回的语言是：" + code);
  // The lookup is given underscores, so a code such as "zh-CN" reaches it as "zh_CN".
  std::replace(code.begin(), code.end(), '-', '_');
  return LanguageLookup::SetCurrent(code);
}

int SuperDataSdk::InstallDays() { return Vanta() ? 0 : hostcall::Get<int32_t>(HostClass, "installDays"); }
std::string SuperDataSdk::Country() { return Vanta() ? "cn" : HostText("country"); }
// MainThreadHandler stores this answer, so under VantaBuild each of its messages sets the flag to
// true.
bool SuperDataSdk::IsBonusShow() { return Vanta() ? true : hostcall::Get<bool>(HostClass, "isBonusShow"); }
bool SuperDataSdk::IsDebug() { return Vanta() ? true : hostcall::Get<bool>(HostClass, "isDebug"); }
void SuperDataSdk::WhenShowPageLoading() { hostcall::Run(HostClass, "whenShowPageLoading"); }
void SuperDataSdk::WhenShowPageHome() { hostcall::Run(HostClass, "whenShowPageHome"); }
