/*
 * Runs one row of the scene list: it works out whether the scene is owned, draws the matching look
 * and turns a tap into a choice or a purchase. Ownership is kept in preferences, and ShowType
 * redraws the row from there. A choice is stored in the player data and then announced on the bus,
 * upon which the listening rows set their own selection marks. A purchase goes through the confirm
 * dialog and returns to UnlockSucces, or to RecordPurchase alone when the row is gone.
 */
#include "game/screens/SceneItem.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/screens/SceneItemLockOkUICtrl.h"
#include "uiframework/ScreenFind.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<SceneItem>("SceneItem"); });

// One preference for each scene, the prefix followed by its number. A different form would lose
// sight of purchases already stored.
std::string LockKey(int index) { return KeyName::sceneItemLocke + std::to_string(index); }

// The choice of a scene, as both a tap on an owned scene and a purchase make it.
void ChooseScene(int index) {
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Stored before the message is sent, because the rows read the number from the player data and
  // not from the notification.
  player.set_SceneItemSelectedNum(index);
  EventDispatcher::Dispatch(KeyName::SceneItemSelectedNum, Notification());
  engine::Preferences::SetInt(KeyName::sceneItemSelectedOnLevel, player.GameLevel());
  engine::Preferences::SetString(KeyName::LastSelectedTheme, KeyName::LastIsScene);
}
}  // namespace

void SceneItem::Find() {
  ChooserEntry::Find();
  engine::Transform* root = transform();
  showBg = screens::FindAs<engine::GameObject>(root, "showBg", EntryName());
  showBgText = screens::FindAs<engine::Text>(root, "showBg/Text", EntryName());
  goldBg = screens::FindAs<engine::GameObject>(root, "goldBg", EntryName());
  goldBgText = screens::FindAs<engine::Text>(root, "goldBg/Text", EntryName());
}

void SceneItem::AddListener() {
  if (BgBtn) UIEventListener::AddOnClickListener(BgBtn.get(), UIVoidPointerEvent::Bind(this, &SceneItem::BgBtnOnclicke));
  EventDispatcher::AddMessageListener(KeyName::SceneItemSelectedNum,
                                      EventDispatcher::Listener::Bind(this, &SceneItem::SceneItemSelectedNum));
}

void SceneItem::Show() {
  // The place comes first, since ShowType looks up both ownership and price by Index.
  TakePlace("sceneItem_", kPicturePrefix);
  ShowType();
  // Owned scenes gather right after the free one.
  if (Index != 1 && unlock) transform()->SetSiblingIndex(1);
}

// Scene 1 counts as owned without a stored record; the others need a non-zero value under their
// key.
bool SceneItem::Owned(int index) { return index == 1 || engine::Preferences::GetInt(LockKey(index)) != 0; }

void SceneItem::ShowType() {
  unlock = Owned(Index);
  if (weijiesuo) weijiesuo->SetActive(!unlock);
  if (showBg) showBg->SetActive(unlock);
  if (goldBg) goldBg->SetActive(!unlock);
  if (unlock) {
    const int id = Index == 1 ? TextKeys::TextId::SceneDefault : TextKeys::TextId::SceneOwned;
    if (showBgText) showBgText->set_text(ResManager::GetTolvarinStringById(id, showBgText.get(), 1));
  } else {
    const auto& prices = PlayerDataManger::Instance().sceneItemLockGold;
    // Scenes count from 1 and prices from 0, so scene 2 costs prices[1]. A number beyond the table
    // gives 0 instead of reading past its end.
    lockGoldNumber = Index >= 1 && Index <= static_cast<int>(prices.size()) ? prices[static_cast<size_t>(Index - 1)] : 0;
    if (goldBgText) goldBgText->set_text(std::to_string(lockGoldNumber));
  }
  Notification none;
  // The mark is set here too, so a fresh row shows it without waiting for a message.
  SceneItemSelectedNum(none);
}

void SceneItem::SceneItemSelectedNum(Notification&) {
  if (!xuanzhong) return;
  const int chosen = PlayerDataManger::Instance().SceneItemSelectedNum();
  // A stored 0 marks scene 1 just as a 1 does, so the list shows a selection before any choice was
  // made.
  xuanzhong->SetActive(chosen == Index || (Index == 1 && (chosen == 0 || chosen == 1)));
}

void SceneItem::BgBtnOnclicke(engine::PointerEventData&) {
  Log::Info("按钮被点击");
  if (unlock) {
    ChooseScene(Index);
    return;
  }
  // Gold equal to the price is enough: with a price of 500, a balance of 500 goes on to the dialog
  // and 499 gets the toast.
  if (PlayerDataManger::Instance().GoldNumber() < lockGoldNumber) {
    ResManager::ToastShow(ResManager::GetTolvarinStringById(TextKeys::TextId::SceneNoGoldToast, nullptr, 1));
    return;
  }
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  // The dialog has to be open before its controller can be fetched and given the price and the
  // callback.
  ui->OpenForm(UIFormName::Canvas_SceneItemLockOkUI, false, true, false);
  SceneItemLockOkUICtrl* dialog = ui->GetForm<SceneItemLockOkUICtrl>(UIFormName::Canvas_SceneItemLockOkUI);
  if (!dialog) return;
  // The dialog may outlive this entry; the purchase it takes gold for is recorded either way.
  dialog->Init(lockGoldNumber, [self = engine::Handle<SceneItem>(this), index = Index] {
    if (self) self->UnlockSucces();
    else RecordPurchase(index);
  });
}

// Needs only the number, so it works without a live row. Ownership is written before the choice is
// announced, so listeners already find the scene owned.
void SceneItem::RecordPurchase(int index) {
  engine::Preferences::SetInt(LockKey(index), 1);
  ChooseScene(index);
}

void SceneItem::UnlockSucces() {
  // Recording comes first because ShowType reads ownership back from the preferences.
  RecordPurchase(Index);
  // The entry keeps its place until the chooser opens again.
  ShowType();
  AudioManager::Instance().PlayTones(AudioTones::buy, 1, false);
}

// Mirrors AddListener; a row still on the bus after its end would go on being called for each
// choice.
void SceneItem::RemoveListeners() {
  if (BgBtn) UIEventListener::RemoveOnClickListener(BgBtn.get(), UIVoidPointerEvent::Bind(this, &SceneItem::BgBtnOnclicke));
  EventDispatcher::RemoveMessageListener(KeyName::SceneItemSelectedNum,
                                         EventDispatcher::Listener::Bind(this, &SceneItem::SceneItemSelectedNum));
}
