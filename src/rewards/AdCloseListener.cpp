#include "rewards/AdCloseListener.h"

#include "host/HostNames.h"

AdCloseListener::AdCloseListener(Callback callback)
    : HostProxy(host::names::kAdCloseListener), _callback(std::move(callback)) {
  Implement(host::names::kAdCloseMethod, {host::P(host::ParamKind::Bool)}, host::ResultType::Void,
            [this](const host::Args& a) {
              adClose(a.at(0).AsBool());
              return host::Value();
            });
}

void AdCloseListener::adClose(bool fromAd) {
  if (_closed) return;
  // Marked before the action runs, so an action that makes the host call again is not re-entered.
  _closed = true;
  if (_callback) _callback(fromAd);
}
