/*
 * Moves tiles between the board and the tray and decides after a move what clears and when the
 * level's end is tested. A tap enters at ItemFly, which makes the slot, runs the loss test and
 * starts the flight; Land then puts the tile into the slot and calls Eliminate, which hands a
 * matching run to PEmptyItemCtrl. The tray is not stored here: SlotCtrls reads it from the scene
 * at each call, so the order of the child objects is the order of the tray. ItemNotCanOnclicke in
 * the player data is raised at take-off and lowered on landing.
 */
#include "game/PlatformCtrl.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tween.h"
#include "framework/CTimerManager.h"
#include "game/OneShotTimer.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PEmptyItemCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "game/rules/RandomSource.h"
#include "game/screens/GetItemCtrl.h"
#include "uiframework/CUIManager.h"

namespace {

void AnnounceOverlap() {
  ItemCtrl::BoardChanged();
  EventDispatcher::Dispatch(KeyName::ChackOverlap, Notification());
}

engine::GameObject* Root(const engine::Handle<engine::GameObject>& h) { return h.get(); }

}  // namespace

PlatformCtrl& PlatformCtrl::Instance() {
  static PlatformCtrl instance;
  return instance;
}

// Lists the slots in child order and skips children that are no slots. Without a tray root the
// list is empty, which callers take for an empty tray.
std::vector<PEmptyItemCtrl*> PlatformCtrl::SlotCtrls() const {
  std::vector<PEmptyItemCtrl*> out;
  engine::GameObject* root = Root(PlayManage::Instance().PlatformRoot);
  if (!root) return out;
  for (engine::Transform* child : root->transform()->children())
    if (auto* slot = child->gameObject()->GetComponent<PEmptyItemCtrl>()) out.push_back(slot);
  return out;
}

bool PlatformCtrl::SpinTripleClearing() const {
  // needDstroy is set by Eliminate and ID by DestroyMySelf, so a spin slot that has not started to
  // clear does not count even though its itemID already names the kind. Once its destruction is
  // pending it no longer counts.
  for (PEmptyItemCtrl* slot : SlotCtrls())
    if (slot->needDstroy && slot->ID == rules::kKindSpin && !slot->gameObject()->destroyPending()) return true;
  return false;
}

std::vector<rules::TraySlot> PlatformCtrl::Slots() const {
  std::vector<rules::TraySlot> out;
  for (PEmptyItemCtrl* slot : SlotCtrls())
    out.push_back({slot->itemID, slot->LandedItem() != nullptr, slot->needDstroy});
  return out;
}

int PlatformCtrl::GetItemRootPos(int id) const { return rules::GetItemRootPos(Slots(), id); }

void PlatformCtrl::ItemFly(engine::GameObject* item, int id) {
  PlayManage& manage = PlayManage::Instance();
  if (!manage.playCtrl || !item) return;
  engine::GameObject* root = Root(manage.PlatformRoot);
  engine::GameObject* platform = Root(manage.PlatformGo);
  if (!root || !platform) return;
  auto& data = PlayerDataManger::Instance();
  data.ItemNotCanOnclicke = true;

  // Worked out before the new slot exists, so the index refers to the tray as it was;
  // SetSiblingIndex below then pushes the later slots one place on.
  const int at = GetItemRootPos(id);
  Log::Info("摆放的位置：" + std::to_string(at));

  // Loaded at the first tap and kept for later ones; while it is still empty, each tap tries
  // again.
  if (!PEmptyItemGo) PEmptyItemGo = engine::Template::Load(kSlotTemplate);
  engine::GameObject* slotGo = engine::TryInstantiate(PEmptyItemGo.get(), root->transform(), false);
  if (!slotGo) {
    LOG::Error("托盘格子模板缺失: " + std::string(kSlotTemplate));
    data.ItemNotCanOnclicke = false;
    return;
  }
  slotGo->transform()->set_localScale({1, 1, 1});
  slotGo->transform()->set_localPosition({0, 0, 0});
  slotGo->transform()->SetSiblingIndex(at);
  slotGo->set_name("PEmptyItem_" + std::to_string(id));
  auto* slot = slotGo->GetComponent<PEmptyItemCtrl>();
  if (!slot) slot = slotGo->AddComponent<PEmptyItemCtrl>();
  ItemCtrl* tile = item->GetComponent<ItemCtrl>();
  // The tile's own kind wins over the argument, which is used only when the object has no
  // ItemCtrl.
  slot->itemID = tile ? tile->ID : id;
  slot->flyingItem = item;

  auto* slotRect = dynamic_cast<engine::RectTransform*>(slotGo->transform());
  // The template's width is read before it is set to zero; the tween below opens the slot to that
  // width in 0.1 s, so the neighbours slide apart instead of jumping.
  engine::Vector2 size = slotRect ? slotRect->sizeDelta() : engine::Vector2{0, 0};
  if (slotRect) slotRect->set_sizeDelta({0, size.y});

  // Judged before anything moves: the new slot already counts.
  FailChack();

  if (slotRect) engine::Tweens::SizeDelta(slotRect, size, 0.1f);
  item->transform()->SetParent(platform->transform(), true);
  engine::Handle<engine::GameObject> itemH(item);
  engine::Handle<PEmptyItemCtrl> slotH(slot);
  const float fly = flyTime;
  engine::Tweens::Scale(item->transform(), 1.1f, 0.05f)->OnComplete([this, itemH, slotH, fly] {
    if (!itemH) return;
    if (!slotH) {
      // The board was rebuilt under the flying tile.
      engine::Object::Destroy(itemH.get());
      return;
    }
    // The slot's position is read here, after the 0.05 s swell, because the tray is still making
    // room when the tap arrives.
    engine::Tweens::Move(itemH->transform(), slotH->transform()->position(), fly)->OnComplete([this, itemH, slotH] {
      Land(itemH, slotH);
    });
    // Runs 0.1 s into a flight of 0.3 s by default, so the board is checked again before the tile
    // has landed.
    OneShotTimer(100, [] { AnnounceOverlap(); });
  });
}

void PlatformCtrl::Land(engine::Handle<engine::GameObject> item, engine::Handle<PEmptyItemCtrl> slot) {
  if (!item) return;
  auto& data = PlayerDataManger::Instance();
  // A slot that went away during the flight leaves the tile without a home: the tile is destroyed,
  // and the block is lifted here because the normal landing below is not reached.
  if (!slot || slot->gameObject()->destroyPending()) {
    engine::Object::Destroy(item.get());
    data.ItemNotCanOnclicke = false;
    return;
  }
  slot->flyingItem.reset();
  item->transform()->SetParent(slot->transform(), false);
  item->set_name("Item");
  item->transform()->set_localScale({1, 1, 1});
  // The flight aimed at where the slot stood at its start; the zero offset puts the tile exactly
  // on it even if the tray has shifted since.
  item->transform()->set_localPosition({0, 0, 0});
  // Lifted before the clearing starts, so the next tap need not wait for the animation.
  data.ItemNotCanOnclicke = false;
  Eliminate();
}

std::vector<engine::GameObject*> PlatformCtrl::FailChackEliminate() const {
  std::vector<engine::GameObject*> out;
  auto ctrls = SlotCtrls();
  // The rules answer with indices into Slots(), which is built from SlotCtrls in the same order,
  // so an index names the same slot in both lists. Nothing may change the tray between the two
  // reads.
  for (int i : rules::FailChackEliminate(Slots())) out.push_back(ctrls.at(static_cast<size_t>(i))->gameObject());
  return out;
}

void PlatformCtrl::FailChack() {
  PlayManage& manage = PlayManage::Instance();
  if (FailChackEliminate().size() >= 3) {
    Log::Info("失败中有消除");
    manage.Fail(7);
    FailChackHadEliminate = true;
    return;
  }
  Log::Info("失败中没有消除");
  if (!isAutoFilling) {
    manage.Fail(0);
  } else {
    // An auto-fill sends up to three tiles in one go, so a verdict at each take-off would come too
    // early. The 700 ms wait outlasts one swell and flight, 0.05 + 0.3 = 0.35 s by default.
    failDelayTimer_ = OneShotTimer(700, [] { PlayManage::Instance().Fail(0); });
  }
}

std::vector<engine::GameObject*> PlatformCtrl::EliminateList() const {
  std::vector<engine::GameObject*> out;
  auto ctrls = SlotCtrls();
  for (int i : rules::EliminateList(Slots())) out.push_back(ctrls.at(static_cast<size_t>(i))->gameObject());
  return out;
}

void PlatformCtrl::Eliminate() {
  auto run = EliminateList();
  auto& data = PlayerDataManger::Instance();
  // Fewer than three slots is no match, and a set HadFile stops the clearing as well.
  if (run.size() < 3 || data.HadFile) return;
  Log::Info("有物体需要消除");
  AudioManager::Instance().PlayTones(AudioTones::tile_destroy, 1.0f, false);
  lastIsPhone = false;
  // Stays 0 if the first slot has no landed tile with an ItemCtrl.
  int kind = 0;
  if (auto* first = run[0]->GetComponent<PEmptyItemCtrl>())
    if (engine::GameObject* tile = first->LandedItem())
      if (auto* ctrl = tile->GetComponent<ItemCtrl>()) kind = ctrl->ID;

  // Below the first task level a clear can end the level. A spin triple that empties the board
  // leaves that to the lucky spin, told through lastIsPhone; other clears go to the delayed gold
  // check. From the first task level on, the kind is reported to the tasks instead.
  if (data.GameLevel() < rules::kFirstTaskLevel) {
    const bool empty = PlayManage::Instance().SuccessChack();
    if (kind == rules::kKindSpin && empty) {
      lastIsPhone = true;
    } else {
      if (auto* timers = CTimerManager::Instance()) timers->RemoveTimer(goldDestNumber);
      AllGoldDestroyToSucce();
    }
  } else {
    EventDispatcher::Dispatch(KeyName::CheckTaskComplet, kind, "");
  }

  const bool special = kind == rules::kKindSpin || kind == rules::kKindButterfly;
  engine::Vector3 gather{0, 0, 0};
  // In a triple, run[1] is the middle slot, so the tiles meet one unit above the centre.
  if (special) gather = run[1]->transform()->position() + engine::Vector3{0, 1, 0};
  for (engine::GameObject* go : run) {
    auto* slot = go->GetComponent<PEmptyItemCtrl>();
    if (!slot || slot->needDstroy) continue;
    // Marked before the animation starts, so another Eliminate during it does not start the same
    // slot's clearing twice.
    slot->needDstroy = true;
    slot->DestroyMySelf(kind, special, gather, lastIsPhone);
  }
  // Added once for the whole run, not for each tile.
  if (PlayCtrl* play = PlayManage::Instance().playCtrl.get()) play->AddTime(5);
}

void PlatformCtrl::AllGoldDestroyToSucce() {
  PlayManage& manage = PlayManage::Instance();
  if (!manage.playCtrl) return;
  auto* timers = CTimerManager::Instance();
  if (!timers) return;
  // A new clear replaces the check still waiting: with clears at 0 and 400 ms, only one check
  // runs, at 1000 ms.
  timers->RemoveTimer(goldDestNumber);
  goldDestNumber = OneShotTimer(600, [this] {
    PlayCtrl* play = PlayManage::Instance().playCtrl.get();
    if (!play) return;
    // Success waits for the coins: if one is still under GoldPerent, this check ends without
    // calling it.
    if (!play->GoldPerent || play->GoldPerent->transform()->childCount() == 0) SuccessCall();
  });
}

void PlatformCtrl::SuccessCall() {
  spwanGoldNumber = 0;
  PlayManage::Instance().Success();
}

void PlatformCtrl::OpenGetItem(int type) {
  GetItemCtrl::OpenFor(type);
}

void PlatformCtrl::FlyBack(engine::GameObject* item, PEmptyItemCtrl* slot, bool spendRecall) {
  ItemCtrl* tile = item->GetComponent<ItemCtrl>();
  if (!tile || !tile->LayerPerent || !tile->PosIndexGo) return;
  // A flight still under way is called off; the tile turns round where it is.
  engine::Tweens::KillTarget(item->transform());
  // The world position is kept, so the tile starts from where it is seen now, while the tween
  // below can use the layer's own coordinates for the way back.
  item->transform()->SetParent(tile->LayerPerent->transform(), true);
  item->transform()->set_localScale({1, 1, 1});
  auto* rect = dynamic_cast<engine::RectTransform*>(item->transform());
  if (!rect) return;
  engine::Handle<engine::GameObject> itemH(item);
  engine::Handle<PEmptyItemCtrl> slotH(slot);
  slot->flyingItem.reset();
  engine::Tweens::MoveAnchored(rect, {tile->SelPo.x, tile->SelPo.y}, flyTime)->OnComplete([itemH, slotH, spendRecall] {
    if (!itemH) return;
    ItemCtrl* back = itemH->GetComponent<ItemCtrl>();
    if (!back || !back->PosIndexGo) return;
    itemH->transform()->SetParent(back->PosIndexGo->transform(), true);
    itemH->transform()->set_localScale({1, 1, 1});
    // The slot holds its place in the tray until the tile has arrived. The recall count is also
    // lowered only then, so a flight that is broken off costs nothing.
    if (slotH) engine::Object::Destroy(slotH->gameObject());
    back->isPlatform = false;
    AnnounceOverlap();
    if (spendRecall) {
      auto& data = PlayerDataManger::Instance();
      data.set_RecallNumber(data.RecallNumber() - 1);
    }
  });
}

void PlatformCtrl::Recall() {
  auto& data = PlayerDataManger::Instance();
  if (data.RecallNumber() <= 0) {
    OpenGetItem(1);
    return;
  }
  auto slots = SlotCtrls();
  if (slots.empty()) {
    ResManager::ToastShow(ResManager::GetTolvarinStringById(13, nullptr, 1));
    return;
  }
  Log::Info("平台上的子物体有几个：" + std::to_string(slots.size()));
  PEmptyItemCtrl* last = slots.back();
  engine::GameObject* item = last->LandedItem();
  // A clearing slot's tile is already gone from the level; bringing it back would strand its kind.
  if (!item || last->needDstroy) return;
  FlyBack(item, last, true);
}

void PlatformCtrl::AutoFill() {
  auto& data = PlayerDataManger::Instance();
  if (data.AutoFillNumber() <= 0) {
    OpenGetItem(2);
    return;
  }
  // Tested before the count is lowered, so a second press within the same second costs nothing.
  if (isAutoFilling) return;
  isAutoFilling = true;
  OneShotTimer(1000, [this] { isAutoFilling = false; });
  data.set_AutoFillNumber(data.AutoFillNumber() - 1);

  auto send = [&data](size_t count) {
    // A copy, so that changes to the shared list while the tiles are being sent cannot upset the
    // loop. The count is cut to the list's length: asking for 3 with 2 listed sends 2.
    std::vector<engine::Handle<engine::GameObject>> picked(data.AutoFillItemList.begin(),
                                                           data.AutoFillItemList.begin() +
                                                               static_cast<long>(std::min(count, data.AutoFillItemList.size())));
    for (auto& h : picked)
      if (h)
        if (auto* tile = h->GetComponent<ItemCtrl>()) tile->AutoFillOnclicke();
  };

  auto slots = SlotCtrls();
  if (slots.empty()) {
    data.AllItemsID.clear();
    data.AllItemsGo.clear();
    EventDispatcher::Dispatch(KeyName::AutoFillAllItemId, Notification());
    // The listeners fill the list during the dispatch, so it can be read straight after it.
    if (data.AllItemsID.empty()) return;
    rules::EngineRandom random;
    int kind = data.AllItemsID.at(static_cast<size_t>(random.Range(0, static_cast<int>(data.AllItemsID.size()))));
    data.AutoFillItemList.clear();
    EventDispatcher::Dispatch(KeyName::AutoFillAddList, kind, "");
    send(3);
    return;
  }
  // The slots' own kinds: the tile of a slot may still be in the air.
  const int a = slots[0]->itemID;
  const int b = slots.size() >= 2 ? slots[1]->itemID : 0;
  data.AutoFillItemList.clear();
  EventDispatcher::Dispatch(KeyName::AutoFillAddList, a, "");
  // Sends what the first kind lacks for a triple: kinds 4 and 4 need one more, 4 and 7 need two. A
  // lone slot gives b = 0 and also gets two.
  send(a == b ? 1 : 2);
}

void PlatformCtrl::Rearrange() {
  auto& data = PlayerDataManger::Instance();
  if (data.RearrangeNumber() <= 0) {
    OpenGetItem(3);
    return;
  }
  data.set_RearrangeNumber(data.RearrangeNumber() - 1);
  data.AllItemsID.clear();
  data.AllItemsGo.clear();
  EventDispatcher::Dispatch(KeyName::AutoFillAllItemId, Notification());
  if (data.AllItemsID.empty()) return;
  std::string before;
  for (int k : data.AllItemsID) before += std::to_string(k) + "_";
  Log::Info("打乱前所有的子物体：" + before);
  std::vector<int> shuffled = rules::Item<int>(data.AllItemsID).GetDisruptedItems();
  // Tile i receives entry i of the shuffled list; the second bound keeps the index valid if the
  // two lists differ in length.
  for (size_t i = 0; i < data.AllItemsGo.size() && i < shuffled.size(); ++i)
    if (ItemCtrl* tile = data.AllItemsGo[i].get()) tile->RearrangeRes(shuffled[i]);
  PlayManage::Instance().LayerMoveRange();
}

void PlatformCtrl::RecallAll() {
  auto slots = SlotCtrls();
  if (slots.empty()) return;
  Log::Info("平台上的子物体有几个：" + std::to_string(slots.size()));
  bool calledOffFlight = false;
  // FlyBack destroys a slot only when its tween completes, so the pointers collected above stay
  // good through the loop. Slots already clearing are left alone, and no recall count is spent.
  for (PEmptyItemCtrl* slot : slots) {
    if (slot->needDstroy) continue;
    engine::GameObject* item = slot->LandedItem();
    if (!item && slot->flyingItem) {
      item = slot->flyingItem.get();
      calledOffFlight = true;
    }
    if (item) FlyBack(item, slot, false);
  }
  // The called-off flights never land, so nothing else would lift the button block.
  if (calledOffFlight) PlayerDataManger::Instance().ItemNotCanOnclicke = false;
}
