/*
 * Binds the host's close method to adClose, which passes the two unboxed arguments on to the
 * callback.
 */
#include "rewards/RewardAdCloseListener.h"

#include "host/HostNames.h"

RewardAdCloseListener::RewardAdCloseListener(Callback callback)
    : HostProxy(host::names::kRewardAdCloseListener), _callback(std::move(callback)) {
  Implement(host::names::kAdCloseMethod, {host::P(host::ParamKind::Bool), host::P(host::ParamKind::Int)},
            host::ResultType::Void, [this](const host::Args& a) {
              adClose(a.at(0).AsBool(), a.at(1).AsInt());
              return host::Value();
            });
}

void RewardAdCloseListener::adClose(bool fromAd, int rewardCount) {
  if (_closed) return;
  // Set before the callback runs, so a close that arrives from inside it returns at once.
  _closed = true;
  if (_callback) _callback(fromAd, rewardCount);
}
