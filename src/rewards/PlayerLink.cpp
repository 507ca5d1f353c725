#include "rewards/PlayerLink.h"

namespace {
// Empty until the game hands its player data in; constant-initialised, so a wiring that runs
// before this file's own start-up finds it ready.
std::unique_ptr<PlayerLink> wiredLink;
}  // namespace

PlayerLink& PlayerLink::Get() {
  if (wiredLink) return *wiredLink;
  static PlayerLink standIn;
  return standIn;
}

void PlayerLink::Set(std::unique_ptr<PlayerLink> link) { wiredLink = std::move(link); }
