#pragma once
// Receives the host's messages on the start scene. "isBonusShow" says the money-reward
// eligibility changed; the new value is read back from the host rather than taken from the
// message, so a stray message can only make the game ask again.
#include <string>

#include "host/HostMessageReceiver.h"

class MainThreadHandler : public host::HostMessageReceiver {
 public:
  MainThreadHandler();
  void isBonusShow(const std::string& st);
};
