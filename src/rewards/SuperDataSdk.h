#pragma once
// The game's road to the host's analytics and attribute class. Each getter answers a fixed value
// under the build flag VantaBuild; the two page notices always reach the host.
#include <optional>
#include <string>

class SuperDataSdk {
 public:
  static constexpr const char* HostClass = "com.parvensel.game.base.vanta.VantaBaseTool";
  using Text = std::optional<std::string>;

  SuperDataSdk() = default;

  // The host takes (event, location, remark1, remark2); absent texts cross as null.
  static void DataAPI(const std::string& statEvent, const Text& remark1 = std::nullopt,
                      const Text& remark2 = std::nullopt, const Text& location = std::nullopt);
  static int AppVersion();
  static std::string AppVersionName();
  static std::string MobileId();
  static std::string MediaSource();
  static std::string AdCampaign();
  static std::string AdGroup();
  static std::string AdSet();
  // The host's language code turned into a language name of the text tables; nothing when no
  // language knows the code.
  static Text Lang();
  static int InstallDays();
  static std::string Country();
  static bool IsBonusShow();
  static bool IsDebug();
  static void WhenShowPageLoading();
  static void WhenShowPageHome();
  // Rewards are decided and recorded on the device; there is no reward server.
  static bool UserRewardUseLocal() { return true; }

  static inline bool hadWhenShowPageHome = false;
};
