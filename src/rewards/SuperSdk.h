#pragma once
// The game's road to the host's advertisement, network-time and rate-dialog class. With the build
// flag VantaBuild nothing reaches the host: advertisement requests return without ever calling
// their listener and the time is the device clock.
#include <cstdint>
#include <memory>
#include <string>

class RewardAdCloseListener;
class AdCloseListener;

class SuperSdk {
 public:
  static constexpr const char* HostClass = "com.parvensel.game.base.vanta.VantaTool";

  static void ShowRewardAD(const std::string& entrance, std::shared_ptr<RewardAdCloseListener> listener,
                           bool isFromVanta);
  static void ShowFullVedioAD(const std::string& entrance, std::shared_ptr<AdCloseListener> listener,
                              bool isFromVanta);
  // Milliseconds since 1970-01-01 UTC.
  static int64_t GetNetTimeStamp();
  static void ShowRateDialog();
  static void ShowBannerAds() {}
  static void DestoryBannerView();
};
