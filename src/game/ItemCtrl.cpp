/*
 * Carries a tile from set-up to its hand-over to the tray. Init finds the child objects,
 * subscribes to the bus and sets the picture; after that the tile reacts to taps and to
 * announcements that mark cover, gather tiles into the player data or turn it to gold. isPlatform
 * divides its life: once set, it stops further hand-overs and cover checks and lets the bus change
 * the tile to gold. Cover checks of all tiles share one static snapshot, which is rebuilt when the
 * frame, the board version or the tile count differs.
 */
#include "game/ItemCtrl.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Time.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlatformCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/rules/CoverRules.h"
#include "game/rules/ItemTypeRules.h"
#include "uiframework/UIEventListener.h"

namespace {

const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ItemCtrl>("ItemCtrl")
      .Field("ItemLayerTyp", &ItemCtrl::ItemLayerTyp)
      .Field("ID", &ItemCtrl::ID)
      .Field("isPlatform", &ItemCtrl::isPlatform)
      .Field("hadChangeGold", &ItemCtrl::hadChangeGold);
});

using Listener = EventDispatcher::Listener;

rules::RectCorners CornersOf(const engine::RectTransform& rt) {
  auto c = rt.GetWorldCorners();
  return {c[0], c[1], c[2], c[3]};
}

// One picture of the board per announcement: a board of 200 tiles asks 200 times "who covers me",
// and each answer would otherwise walk every tile's transform chain again.
struct CoverSnapshot {
  // No real frame is -1, so the first request always builds the snapshot.
  int64_t frame = -1;
  unsigned long long version = 0;
  size_t count = 0;
  std::vector<rules::CoverTile> tiles;
  // Leads from a tile's address to its own slot in tiles; entries marked destroyed are left out.
  std::unordered_map<const void*, size_t> indexOf;
};

CoverSnapshot& Snapshot() {
  static CoverSnapshot s;
  return s;
}

}  // namespace

void ItemCtrl::Init(int id, int type, engine::Vector3 selPo, engine::GameObject* posIndexGo,
                    engine::GameObject* layerPerent) {
  // Has to come before AddListener, which attaches the click to the image found here.
  Find();
  AddListener();
  ItemLayerTyp = type;
  ID = id;
  SelPo = selPo;
  PosIndexGo = posIndexGo;
  LayerPerent = layerPerent;
  // Comes last because the picture's path is built from ID.
  SetSprite();
}

void ItemCtrl::Find() {
  engine::Transform* t = transform();
  if (engine::Transform* imag = t->Find("imag")) ItemImage = imag->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* mask = t->Find("imagMask")) ItemImageMask = mask->gameObject();
  if (engine::Transform* hit = t->Find("tileMask")) tileMask = dynamic_cast<engine::RectTransform*>(hit);
}

void ItemCtrl::AddListener() {
  // Keeps a repeated Init from subscribing the tile twice.
  if (listening_) return;
  listening_ = true;
  if (ItemImage)
    UIEventListener::AddOnClickListener(ItemImage->gameObject(), UIVoidPointerEvent::Bind(this, &ItemCtrl::ItemOnclicke));
  EventDispatcher::AddMessageListener(KeyName::ChackOverlap, Listener::Bind(this, &ItemCtrl::ChackOverlap));
  EventDispatcher::AddMessageListener(KeyName::AutoFillAddList, Listener::Bind(this, &ItemCtrl::AutoFillAddList));
  EventDispatcher::AddMessageListener(KeyName::AutoFillAllItemId, Listener::Bind(this, &ItemCtrl::AutoFillAllItemId));
  EventDispatcher::AddMessageListener(KeyName::TaskTypeItems, Listener::Bind(this, &ItemCtrl::TaskTypeItems));
  EventDispatcher::AddMessageListener(KeyName::BecomeGoldID, Listener::Bind(this, &ItemCtrl::BecomeGoldID));
}

void ItemCtrl::RemoveListener() {
  if (!listening_) return;
  listening_ = false;
  if (ItemImage)
    UIEventListener::RemoveOnClickListener(ItemImage->gameObject(),
                                           UIVoidPointerEvent::Bind(this, &ItemCtrl::ItemOnclicke));
  // Each removal has to mirror an addition in AddListener, with the same event name and method, or
  // the bus would keep calling a destroyed tile.
  EventDispatcher::RemoveMessageListener(KeyName::ChackOverlap, Listener::Bind(this, &ItemCtrl::ChackOverlap));
  EventDispatcher::RemoveMessageListener(KeyName::AutoFillAddList, Listener::Bind(this, &ItemCtrl::AutoFillAddList));
  EventDispatcher::RemoveMessageListener(KeyName::AutoFillAllItemId,
                                         Listener::Bind(this, &ItemCtrl::AutoFillAllItemId));
  EventDispatcher::RemoveMessageListener(KeyName::TaskTypeItems, Listener::Bind(this, &ItemCtrl::TaskTypeItems));
  EventDispatcher::RemoveMessageListener(KeyName::BecomeGoldID, Listener::Bind(this, &ItemCtrl::BecomeGoldID));
}

void ItemCtrl::OnDestroy() {
  RemoveListener();
  // Makes the next cover check rebuild the snapshot, so this tile no longer counts as a cover.
  BoardChanged();
}

std::string ItemCtrl::SpritePath(int kind, int group) {
  // Kinds in this range have one picture shared by all groups. An ordinary kind carries the group
  // in its name: group 2 gives a path that begins with Sprite/tile02_.
  if (kind >= rules::kKindSpin && kind <= rules::kKindButterfly) return "Sprite/Item_" + std::to_string(kind);
  return "Sprite/tile0" + std::to_string(group) + "_" + std::to_string(kind);
}

void ItemCtrl::SetSprite() {
  if (!ItemImage) return;
  ItemImage->set_sprite(engine::ResourceStore::Get().LoadSprite(SpritePath(ID, PlayerDataManger::Instance().ItemGroup)));
}

void ItemCtrl::SetMask(bool shown) {
  // Touches the object only when its state really changes, since each announcement sets the mark
  // again.
  if (ItemImageMask && ItemImageMask->activeSelf() != shown) ItemImageMask->SetActive(shown);
}

void ItemCtrl::ItemOnclicke(engine::PointerEventData&) { Tap(); }

void ItemCtrl::AutoFillOnclicke() { Tap(); }

void ItemCtrl::Tap() {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1.0f, false);
  if (isPlatform) return;
  // Set before the hand-over, so another tap during the flight plays the click but stops at the
  // check above.
  isPlatform = true;
  // Without this, a check later in the same frame could reuse a snapshot in which the tile still
  // lies on the board.
  BoardChanged();
  SetMask(false);
  PlatformCtrl::Instance().ItemFly(gameObject(), ID);
}

void ItemCtrl::ChackOverlap(Notification&) {
  auto& data = PlayerDataManger::Instance();
  const int layerCount = static_cast<int>(data.LevelPosList.size());
  // The top layer has nothing above it: with five entries in LevelPosList, a tile of layer 5
  // returns here.
  if (ItemLayerTyp == layerCount || isPlatform) return;

  CoverSnapshot& s = Snapshot();
  // A new frame counts as a change because tiles may have moved; the version and the count catch
  // changes within one frame.
  if (s.frame != engine::Time::frameCount() || s.version != s_boardVersion || s.count != data.SpwanAllItem.size()) {
    s.frame = engine::Time::frameCount();
    s.version = s_boardVersion;
    s.count = data.SpwanAllItem.size();
    s.tiles.clear();
    s.indexOf.clear();
    for (const auto& h : data.SpwanAllItem) {
      rules::CoverTile tile;
      ItemCtrl* item = h ? h->GetComponent<ItemCtrl>() : nullptr;
      if (!item || h->destroyPending() || !item->tileMask) {
        // The entry still takes a slot but gets no index, so such a tile finds nothing in the
        // lookup below and keeps its mask as it was.
        tile.destroyed = true;
      } else {
        tile.layer = item->ItemLayerTyp;
        tile.isPlatform = item->isPlatform;
        tile.tileMask = CornersOf(*item->tileMask);
        // The size before the push is the slot this tile is about to take.
        s.indexOf[item] = s.tiles.size();
      }
      s.tiles.push_back(tile);
    }
  }
  auto it = s.indexOf.find(this);
  if (it == s.indexOf.end()) return;
  // An empty answer leaves the mask unchanged.
  if (auto mark = rules::ChackOverlap(s.tiles, it->second, layerCount)) SetMask(*mark);
}

bool ItemCtrl::IsRectTransformOverlap(const engine::RectTransform& rect1, const engine::RectTransform& rect2) {
  return rules::IsRectTransformOverlap(CornersOf(rect1), CornersOf(rect2));
}

void ItemCtrl::AutoFillAddList(Notification& notification) {
  // The pointer form of any_cast gives null instead of throwing when the payload is not an int.
  const int* kind = std::any_cast<int>(&notification.Data);
  if (!kind || isPlatform) return;
  // Kind 0 asks for all tiles still on the board, any other number for the tiles of that kind.
  if (*kind == ID || *kind == 0) PlayerDataManger::Instance().AutoFillItemList.emplace_back(gameObject());
}

void ItemCtrl::AutoFillAllItemId(Notification&) {
  if (isPlatform) return;
  auto& data = PlayerDataManger::Instance();
  // Both lists grow together, so the same position gives a tile's kind in one and the tile itself
  // in the other.
  data.AllItemsID.push_back(ID);
  data.AllItemsGo.emplace_back(this);
}

void ItemCtrl::RearrangeRes(int id) {
  ID = id;
  SetSprite();
}

void ItemCtrl::TaskTypeItems(Notification&) {
  auto& data = PlayerDataManger::Instance();
  // isPlatform is not tested, so tiles in the tray are gathered along with those on the board.
  if (std::find(data.TaskTypeId.begin(), data.TaskTypeId.end(), ID) == data.TaskTypeId.end()) return;
  data.TaskTypeItems[ID].emplace_back(gameObject());
  Log::Info("添加任务物体");
}

void ItemCtrl::BecomeGoldID(Notification&) {
  // Answers only from the tray, and only once for each tile.
  if (!isPlatform || hadChangeGold) return;
  ID = rules::kKindGold;
  hadChangeGold = true;
  SetSprite();
}

// Turns the tile to gold wherever it is, without the conditions of BecomeGoldID, and also uncovers
// it and plays the switch sound.
void ItemCtrl::ChangeGoldSprite() {
  ID = rules::kKindGold;
  hadChangeGold = true;
  SetSprite();
  AudioManager::Instance().PlayTones(AudioTones::tileSwitch, 1.0f, false);
  SetMask(false);
}

void ItemCtrl::FlyGold() {
  // The same gate as in Tap, so a tile already sent by either route is not sent again.
  if (isPlatform) return;
  isPlatform = true;
  SetMask(false);
  PlatformCtrl::Instance().GoldFly(gameObject(), ID);
}
