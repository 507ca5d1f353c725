/*
 * Forwards requests for advertisements, network time, the rate dialog and banner removal to one
 * host class, naming the host method as a string. Each method asks PlayerLink for VantaBuild first
 * and keeps no state of its own.
 */
#include "rewards/SuperSdk.h"

#include <chrono>

#include "rewards/AdCloseListener.h"
#include "rewards/HostCall.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardAdCloseListener.h"

void SuperSdk::ShowRewardAD(const std::string& entrance, std::shared_ptr<RewardAdCloseListener> listener,
                            bool isFromVanta) {
  if (PlayerLink::Get().VantaBuild()) return;
  // The host takes its arguments by position, flag first, so this order differs from the method's
  // own parameters.
  hostcall::Run(HostClass, "showRewardAD", {host::Value(isFromVanta), host::Value(entrance), host::Value(listener)});
}

void SuperSdk::ShowFullVedioAD(const std::string& entrance, std::shared_ptr<AdCloseListener> listener,
                               bool isFromVanta) {
  if (PlayerLink::Get().VantaBuild()) return;
  // The host method is spelled with Video, unlike the C++ name.
  hostcall::Run(HostClass, "showFullVideoAD", {host::Value(isFromVanta), host::Value(entrance), host::Value(listener)});
}

int64_t SuperSdk::GetNetTimeStamp() {
  if (PlayerLink::Get().VantaBuild())
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  return hostcall::Get<int64_t>(HostClass, "getNetTimeStamp");
}

void SuperSdk::ShowRateDialog() {
  if (PlayerLink::Get().VantaBuild()) return;
  hostcall::Run(HostClass, "showRateDialog", {host::Value(nullptr)});
}

void SuperSdk::DestoryBannerView() {
  if (PlayerLink::Get().VantaBuild()) return;
  hostcall::Run(HostClass, "destroyBannerView");
}
