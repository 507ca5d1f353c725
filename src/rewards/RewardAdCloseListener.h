#pragma once
// Handed to the host with a rewarded advertisement. The host calls adClose(fromAd, rewardCount),
// with a count above 0 only when the reward was earned; the action runs on the first call only.
#include <functional>
#include <memory>

#include "host/HostProxy.h"

class RewardAdCloseListener : public host::HostProxy {
 public:
  using Callback = std::function<void(bool fromAd, int rewardCount)>;
  explicit RewardAdCloseListener(Callback callback);
  static std::shared_ptr<RewardAdCloseListener> Make(Callback callback) {
    return std::make_shared<RewardAdCloseListener>(std::move(callback));
  }

  void adClose(bool fromAd, int rewardCount);
  bool closed() const { return _closed; }

 private:
  Callback _callback;
  bool _closed = false;
};
