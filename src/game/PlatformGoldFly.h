#pragma once
// Starts the pay-out's coins: one shared object that keeps the coin template once loaded.
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/templates/Template.h"

class PlatformGoldFly {
 public:
  static constexpr const char* kCoinTemplate = "prefab/GoldItem";

  static PlatformGoldFly& Instance();

  std::shared_ptr<engine::Template> GoldItem;
  int AllIndex = 0;
  int hadGoIndex = 0;
  std::function<void()> finishCall;

  // index counts from 1 within a batch; the coins of one batch leave 0.05 s apart.
  void PlatformGoldFlyStart(engine::GameObject* startPosGo, int index, std::function<void()> call);
  void Finish();

 private:
  PlatformGoldFly() = default;
};
