/*
 * Creates a coin under the play screen's gold parent, at the place of a given object, and runs a
 * stored callback when the coin's move reports its end. The callback lives in the single shared
 * instance, so a new start replaces the one before it.
 */
#include "game/PlatformGoldFly.h"

#include <string>

#include "engine/Transform.h"
#include "framework/LOG.h"
#include "game/GoldItemCtrl.h"
#include "game/PlayCtrl.h"
#include "game/UIFormName.h"
#include "uiframework/CUIManager.h"

PlatformGoldFly& PlatformGoldFly::Instance() {
  static PlatformGoldFly instance;
  return instance;
}

void PlatformGoldFly::PlatformGoldFlyStart(engine::GameObject* startPosGo, int index, std::function<void()> call) {
  finishCall = std::move(call);
  AllIndex = index;
  if (!GoldItem) GoldItem = engine::Template::Load(kCoinTemplate);
  auto* ui = CUIManager::Instance();
  PlayCtrl* play = ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  if (!play || !play->GoldPerent || !startPosGo) return;
  if (!GoldItem) {
    LOG::Error("金币模板缺失: " + std::string(kCoinTemplate), false);
    return;
  }
  engine::GameObject* coin = engine::TryInstantiate(GoldItem.get(), play->GoldPerent->transform(), false);
  if (!coin) return;
  coin->transform()->set_localScale({1, 1, 1});
  // Set as a world position after parenting, so the coin appears over the start object whatever
  // the parent's own offset.
  coin->transform()->set_position(startPosGo->transform()->position());
  auto* ctrl = coin->GetComponent<GoldItemCtrl>();
  if (!ctrl) ctrl = coin->AddComponent<GoldItemCtrl>();
  // The caller's index counts from 1 and the coin's from 0: index 1 moves as 0.
  ctrl->Move(index - 1, [] { PlatformGoldFly::Instance().Finish(); });
}

void PlatformGoldFly::Finish() {
  if (finishCall) finishCall();
}
