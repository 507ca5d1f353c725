#pragma once
// Handed to the host with a full-screen advertisement. The host calls adClose(fromAd) when the
// advertisement closes; the action runs on the first call only, so a host that answers twice
// cannot move a screen on twice.
#include <functional>
#include <memory>

#include "host/HostProxy.h"

class AdCloseListener : public host::HostProxy {
 public:
  using Callback = std::function<void(bool fromAd)>;
  explicit AdCloseListener(Callback callback);
  static std::shared_ptr<AdCloseListener> Make(Callback callback) {
    return std::make_shared<AdCloseListener>(std::move(callback));
  }

  void adClose(bool fromAd);
  bool closed() const { return _closed; }

 private:
  Callback _callback;
  bool _closed = false;
};
