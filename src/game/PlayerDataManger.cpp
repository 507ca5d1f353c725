#include "game/PlayerDataManger.h"

#include <memory>

PlayerDataManger& PlayerDataManger::Instance() {
  static const std::unique_ptr<PlayerDataManger> instance = std::make_unique<PlayerDataManger>();
  return *instance;
}
