#include "rewards/PlayerLink.h"

#include <utility>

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

std::unique_ptr<PlayerLink> PlayerLink::Set(std::unique_ptr<PlayerLink> link) {
  std::swap(wiredLink, link);
  return link;
}
