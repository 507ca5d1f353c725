/*
 * Collects the player's and device's attributes into one object while it is being constructed.
 * Init runs from the constructor, taking values from saved preferences, SuperDataSdk, the engine
 * and the system's interface list, and passes some on to PlayerLink and PhoneModuieData, so
 * building a Utile changes shared state. The static helpers read and format network interfaces and
 * touch no instance member.
 */
#include "rewards/Utile.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"
#include "rewards/PlayerLink.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

Utile::Utile() {
  screenWH = "";
  userToken = "";
  Init();
}

void Utile::Init() {
  if (int id = Preferences::GetInt("userId"); id != 0) userId = id;
  Log::Info("userId:" + std::to_string(userId));

  // The token is never written to the log.
  if (std::string token = Preferences::GetString("userToken"); !token.empty()) userToken = token;

  // The host's id is used only while no id is saved, and it is not saved here, so the next start
  // looks again.
  std::string savedMobile = Preferences::GetString("mobileId");
  mobileId = savedMobile.empty() ? SuperDataSdk::MobileId() : savedMobile;
  Log::Info("mobileID:" + mobileId);

  const std::string raw = PickHardwareAddress(interfaceSource());
  // macMd5 receives the address itself in colon form; no digest is taken.
  macMd5 = FormatHardwareAddress(raw);
  // The address identifies the device for good and the console is shown on screen: only that it
  // was read goes to the log.
  Log::Info(std::string("MAC机器码：") + (raw.empty() ? "(none)" : "(read, not logged)") + "--leng:" +
            std::to_string(raw.size()));

  packageName = engine::Application::identifier;
  Log::Info("包名：" + packageName);

  appVersion = SuperDataSdk::AppVersion();
  // The first version seen is stored once and kept: a first start at 12 saves 12, and after an
  // update to 15 appVersion is 15 while appRawVersion stays 12. A stored 0 counts as nothing
  // stored.
  if (int first = Preferences::GetInt("FistGetAppVersion"); first != 0) {
    appRawVersion = first;
  } else {
    appRawVersion = appVersion;
    Preferences::SetInt("FistGetAppVersion", appVersion);
  }
  Log::Info("现在版本号：" + std::to_string(appVersion));
  Log::Info("原始版本号：" + std::to_string(appRawVersion));

  appVersionName = SuperDataSdk::AppVersionName();
  Log::Info("版本名是：" + appVersionName);
  mediaSource = SuperDataSdk::MediaSource();
  Log::Info("用户渠道来源：" + mediaSource);
  adCampaign = SuperDataSdk::AdCampaign();
  Log::Info("用户campaign：" + adCampaign);
  adGroup = SuperDataSdk::AdGroup();
  Log::Info("用户adGroup：" + adGroup);
  adSet = SuperDataSdk::AdSet();
  Log::Info("用户adSet:" + adSet);

  if (engine::Application::platform == engine::RuntimePlatform::Android) os = 1;
  Log::Info("设备类型（1安卓，2 ios）:" + std::to_string(os));
  osVersion = engine::SystemInfo::operatingSystem;
  Log::Info("设备系统版本号：" + osVersion);
  phoneModel = engine::SystemInfo::deviceModel;
  Log::Info("手机设备型号:" + phoneModel);
  isUpgradeUser = false;
  Log::Info("是否VIP用户:False");

  country = SuperDataSdk::Country();
  // tolower is undefined for negative values other than EOF, hence the unsigned char. Lowering
  // comes before the hand-over, so both copies of the country hold "us" for "US".
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  PhoneModuieData::Instance().CountryStr = country;
  Log::Info("用户所在国家：" + country);

  lang = SuperDataSdk::Lang();
  PhoneModuieData::Instance().language = lang.value_or("");
  Log::Info("用户本地语言：" + lang.value_or(""));

  installDays = SuperDataSdk::InstallDays();
  Log::Info("用户安装天数：" + std::to_string(installDays));

  netType = SystemNetType();
  Log::Info("用户的网络类型是：" + netType);

  PlayerLink::Get().SetIsBuyUser(SuperDataSdk::IsBonusShow());
  PlayerLink::Get().SetIsDebug(SuperDataSdk::IsDebug());
}

std::string Utile::PickHardwareAddress(const std::vector<Interface>& interfaces) {
  std::string kept;
  // kept is overwritten at each step and whichever stop comes first wins: lo without an address,
  // eth0 with AABB, then en0 gives AABB, as en0 is not reached. An en0 without an address ends the
  // walk with an empty result.
  for (const auto& [description, address] : interfaces) {
    kept = address;
    if (description == "en0" || !address.empty()) break;
  }
  return kept;
}

std::string Utile::FormatHardwareAddress(const std::string& raw) {
  std::string out;
  // Testing i + 1 keeps unsigned arithmetic from wrapping on empty input. AABBC gives AA:BB, as
  // the character at 4 has no partner.
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    if (!out.empty()) out += ':';
    out += raw.substr(i, 2);
  }
  return out;
}

std::vector<Utile::Interface> Utile::SystemInterfaces() {
  std::vector<Interface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || !a->ifa_name) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    std::string hex;
    bool allZero = true;
    // sll_addr has room for 8 bytes, while sll_halen can report more.
    for (int i = 0; i < ll->sll_halen && i < 8; ++i) {
      char b[3];
      std::snprintf(b, sizeof b, "%02X", ll->sll_addr[i]);
      hex += b;
      if (ll->sll_addr[i] != 0) allZero = false;
    }
    // A loopback's zero address is no hardware address.
    out.emplace_back(a->ifa_name, allZero ? "" : hex);
  }
  freeifaddrs(list);
  return out;
}

std::string Utile::SystemNetType() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "没网络";
  bool reachable = false;
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    // ifa_addr may be null for an interface without an address. One that is up but has no IPv4 or
    // IPv6 address does not count as a network.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    reachable = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  // A desktop has no carrier network: any live interface is the local network.
  return reachable ? "wifi" : "没网络";
}
