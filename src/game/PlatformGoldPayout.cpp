// The tray's part of the gold pay-out: the gold tiles fly in one at a time, every full tray of
// seven clears into seven coins, and what is left at the end pays one coin per slot.
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/tween/Tween.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/OneShotTimer.h"
#include "game/PEmptyItemCtrl.h"
#include "game/PlatformCtrl.h"
#include "game/PlatformGoldFly.h"
#include "game/PlayManage.h"
#include "game/rules/TrayRules.h"

namespace {
constexpr int kTrayPlaces = 7;

void StartCoins(engine::GameObject* from, int count) {
  PlatformCtrl& tray = PlatformCtrl::Instance();
  tray.spwanGoldNumber = 0;
  engine::Handle<engine::GameObject> start(from);
  for (int i = 0; i < count; ++i) {
    ++tray.spwanGoldNumber;
    PlatformGoldFly::Instance().PlatformGoldFlyStart(start.get(), tray.spwanGoldNumber,
                                                     [] { PlatformCtrl::Instance().AllGoldDestroyToSucce(); });
  }
  tray.spwanGoldNumber = 0;
}
}  // namespace

void PlatformCtrl::ScenceAllItemFly() {
  const size_t i = static_cast<size_t>(index);
  ++index;
  if (i >= AllItemCtrlList.size()) {
    index = 0;
    DestroyRemainingItem();
    return;
  }
  if (ItemCtrl* tile = AllItemCtrlList[i].get()) {
    tile->FlyGold();
  } else {
    // A tile gone from under the pay-out must not stall it.
    ScenceAllItemFly();
  }
}

void PlatformCtrl::GoldFly(engine::GameObject* Item, int ItemId) {
  PlayManage& manage = PlayManage::Instance();
  if (!manage.playCtrl || !manage.PlatformRoot || !Item) return;
  if (!PEmptyItemGo) PEmptyItemGo = engine::Template::Load(kSlotTemplate);
  engine::GameObject* slotGo = engine::TryInstantiate(PEmptyItemGo.get(), manage.PlatformRoot->transform(), false);
  if (!slotGo) {
    LOG::Error("托盘格子模板缺失: " + std::string(kSlotTemplate));
    return;
  }
  slotGo->transform()->set_localScale({1, 1, 1});
  slotGo->transform()->set_localPosition({0, 0, 0});
  slotGo->set_name("PEmptyItem_" + std::to_string(ItemId));
  auto* slot = slotGo->GetComponent<PEmptyItemCtrl>();
  if (!slot) slot = slotGo->AddComponent<PEmptyItemCtrl>();
  slot->itemID = ItemId;

  engine::Handle<engine::GameObject> itemH(Item);
  engine::Handle<engine::GameObject> slotH(slotGo);
  OneShotTimer(50, [this, itemH, slotH] {
    if (!itemH || !slotH) return;
    itemH->transform()->SetParent(slotH->transform(), true);
    itemH->set_name("Item");
    itemH->transform()->set_localScale({1, 1, 1});
    auto* rect = dynamic_cast<engine::RectTransform*>(itemH->transform());
    if (!rect) return;
    engine::Tweens::MoveAnchored(rect, {0, 0}, 0.1f)->OnComplete([this] {
      AudioManager::Instance().PlayTones(AudioTones::goldtile, 1.0f, false);
      engine::GameObject* root = PlayManage::Instance().PlatformRoot.get();
      if (!root) return;
      engine::Transform* tray = root->transform();
      // Only places that are not already clearing make the tray full: a place still shrinking
      // from an earlier clear pays nothing more, and counting it would leave the batch without
      // its last place, so no coins and no next tile would ever come.
      std::vector<PEmptyItemCtrl*> live;
      for (int k = 0; k < tray->childCount(); ++k) {
        engine::GameObject* go = tray->GetChild(k)->gameObject();
        auto* s = go->GetComponent<PEmptyItemCtrl>();
        if (s && !s->needDstroy && !go->destroyPending()) live.push_back(s);
      }
      if (live.size() < static_cast<size_t>(kTrayPlaces)) {
        ScenceAllItemFly();
        return;
      }
      for (int k = 0; k < kTrayPlaces; ++k) {
        PEmptyItemCtrl* s = live[static_cast<size_t>(k)];
        s->needDstroy = true;
        s->DestroyMySelf(k, false, {0, 0, 0}, false);
      }
      StartCoins(live[kTrayPlaces - 1]->gameObject(), kTrayPlaces);
      OneShotTimer(500, [this] { ScenceAllItemFly(); });
    });
  });
}

void PlatformCtrl::DestroyRemainingItem() {
  engine::GameObject* root = PlayManage::Instance().PlatformRoot.get();
  if (!root) return;
  engine::GameObject* start = nullptr;
  int cleared = 0;
  for (int k = 0; k < root->transform()->childCount(); ++k) {
    engine::GameObject* go = root->transform()->GetChild(k)->gameObject();
    auto* s = go->GetComponent<PEmptyItemCtrl>();
    if (!s || s->needDstroy) continue;
    s->needDstroy = true;
    s->DestroyMySelf(k, false, {0, 0, 0}, false);
    Log::Info("7个消除剩余");
    start = go;
    ++cleared;
  }
  spwanGoldNumber = 0;
  if (cleared > 0) StartCoins(start, cleared);
  if (root->transform()->childCount() == 0) SuccessCall();
}
