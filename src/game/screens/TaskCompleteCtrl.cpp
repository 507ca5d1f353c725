/*
 * Turns the tiles left on the play board to gold and passes them to the tray. A timer hides the
 * panel after its drop and gathers the tiles into a list; further timer steps then change one tile
 * each, with index as the cursor between calls. When the list is used up, the cursor returns to 0
 * and the tray takes over the whole list.
 */
#include "game/screens/TaskCompleteCtrl.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/OneShotTimer.h"
#include "game/PlatformCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<TaskCompleteCtrl>("TaskCompleteCtrl"); });

constexpr const char* kName = "TaskCompleteCtrl";
}  // namespace

void TaskCompleteCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  Show();
}

void TaskCompleteCtrl::OnClose() { BaseUIForm::OnClose(); }

void TaskCompleteCtrl::Find() {
  engine::Transform* root = transform();
  Bg = screens::FindAs<engine::GameObject>(root, "Bg", kName);
  Mask = screens::FindAs<engine::Image>(root, "Mask", kName);
}

void TaskCompleteCtrl::Show() {
  PlayerDataManger::Instance().isStopTime = true;
  DoMove();
  // Tiles gathered by an earlier showing must not be handed to the tray again, as FindAllItem only
  // appends.
  ItemCtrlList.clear();
  engine::Handle<TaskCompleteCtrl> self(this);
  // The drop takes 500 ms, so at 800 ms the panel has rested in place for about 300 ms before it
  // vanishes.
  OneShotTimer(kDropInMs, [self] {
    if (!self) return;
    if (self->Bg) self->Bg->SetActive(false);
    // Zero alpha hides the mask while its object stays active.
    if (self->Mask) self->Mask->set_color({1, 1, 1, 0});
    self->FindAllItem();
  });
}

void TaskCompleteCtrl::DoMove() {
  if (!Bg) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(Bg->transform());
  if (!rect) return;
  rect->set_anchoredPosition({0, 2000});
  engine::Tweens::MoveAnchored(rect, {0, 0}, 0.5f)->SetEase(engine::Ease::OutBack);
}

// The board is read only now, after the panel has gone, so the list holds the tiles present at
// this moment. Without a play screen or a board the chain ends here.
void TaskCompleteCtrl::FindAllItem() {
  auto* ui = CUIManager::Instance();
  PlayCtrl* play = ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  if (!play) return;
  engine::Transform* board = play->transform()->Find("Bg/LayerRoots/LayerRoot");
  if (!board) return;
  const int layers = board->childCount();
  // Top layer first: the covering tiles go before the ones under them.
  for (int l = layers - 1; l >= 0; --l) {
    engine::Transform* layer = board->GetChild(l);
    // A layer already marked for destruction still counts as a child for now, so its tiles have to
    // be left out by hand.
    if (layer->gameObject()->destroyPending()) continue;
    for (engine::Transform* pos : layer->children()) {
      // A place without a child holds no tile; otherwise the tile is looked for on its first
      // child.
      if (pos->childCount() == 0) continue;
      if (auto* tile = pos->GetChild(0)->gameObject()->GetComponent<ItemCtrl>()) ItemCtrlList.emplace_back(tile);
    }
  }
  AllItemChangeGold();
}

// With 10 tiles, calls 80 ms apart change tiles 0 to 9, and the eleventh, about 800 ms after the
// first, finds i = 10 and hands over. An empty list goes to the hand-over at once.
void TaskCompleteCtrl::AllItemChangeGold() {
  const size_t i = static_cast<size_t>(index);
  ++index;
  if (i >= ItemCtrlList.size()) {
    index = 0;
    Log::Info("全部变成金币图结束，数量：" + std::to_string(ItemCtrlList.size()));
    AllItemFly();
    return;
  }
  // A tile may vanish while the others turn; its turn then passes without a change and the chain
  // goes on.
  if (ItemCtrl* tile = ItemCtrlList[i].get()) tile->ChangeGoldSprite();
  engine::Handle<TaskCompleteCtrl> self(this);
  OneShotTimer(kTurnGoldMs, [self] {
    if (self) self->AllItemChangeGold();
  });
}

void TaskCompleteCtrl::AllItemFly() {
  PlatformCtrl& tray = PlatformCtrl::Instance();
  tray.AllItemCtrlList.clear();
  // The tray gets its own copy of the handles, in place before the event goes out and the flight
  // starts.
  tray.AllItemCtrlList = ItemCtrlList;
  EventDispatcher::Dispatch(KeyName::BecomeGoldID, Notification());
  tray.ScenceAllItemFly();
}
