/*
 * Sells one prop for an advertisement or for gold. OpenFor opens the form and then passes the prop
 * type to Init, and both payment routes end in Succes, which adds the prop and closes the screen.
 * The level clock is stopped in OnOpen and released in OnClose, so each way of closing restarts
 * it. The watching flag keeps a second advertisement from starting while one is pending.
 */
#include "game/screens/GetItemCtrl.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<GetItemCtrl>("GetItemCtrl"); });

constexpr const char* kName = "GetItemCtrl";
constexpr const char* kSucces = "Succes";

void CloseScreen() {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_GetItem);
}
}  // namespace

void GetItemCtrl::OpenFor(int type) {
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  ui->OpenForm(UIFormName::Canvas_GetItem, false, true, false);
  // The form has to be open before GetForm can return it, so OnOpen runs without knowing the type;
  // whatever depends on the type belongs in Init.
  if (GetItemCtrl* screen = ui->GetForm<GetItemCtrl>(UIFormName::Canvas_GetItem)) screen->Init(type);
  else Log::Error("道具购买界面未打开，类型 " + std::to_string(type));
}

// The delayed reward is started and cancelled through this name.
GetItemCtrl::GetItemCtrl() { RegisterMethod(kSucces, [this] { Succes(); }); }

void GetItemCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  PlayerDataManger::Instance().isStopTime = true;
}

void GetItemCtrl::Find() {
  engine::Transform* root = transform();
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  watchBtn = screens::FindAs<engine::GameObject>(root, "Bg/watchBtn", kName);
  goldBtn = screens::FindAs<engine::GameObject>(root, "Bg/goldBtn", kName);
  typeImage = screens::FindAs<engine::Image>(root, "Bg/type", kName);
}

// One list serves both directions, so the buttons hooked on opening are the ones released on
// closing; missing widgets are passed over.
void GetItemCtrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &GetItemCtrl::CloseBtnOnclicke));
  hook(watchBtn.get(), UIVoidPointerEvent::Bind(this, &GetItemCtrl::watchBtnOnclicke));
  hook(goldBtn.get(), UIVoidPointerEvent::Bind(this, &GetItemCtrl::goldBtnOnclicke));
}

void GetItemCtrl::AddListener() { Hook(true); }

void GetItemCtrl::OnClose() {
  BaseUIForm::OnClose();
  PlayerDataManger::Instance().isStopTime = false;
  Hook(false);
}

void GetItemCtrl::Init(int Type) {
  ItemType = Type;
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_Acquireitem));
  // Type 1 shows item_6, type 2 shows item_7, and type 3 falls through to item_8.
  const char* path = Type == 1 ? "UI/item_6" : Type == 2 ? "UI/item_7" : "UI/item_8";
  // A missing picture leaves the image empty; the store has already logged the miss.
  if (typeImage) typeImage->set_sprite(engine::Resources::Load<engine::Sprite>(path));
}

void GetItemCtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  CloseScreen();
}

void GetItemCtrl::watchBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_Acquireitem_ad));
  ClickSound();
  // The click is reported and heard before this test, so repeated taps still count in the
  // statistics but start nothing.
  if (watching) return;
  watching = true;
  if (!PlayerDataManger::useSuperSdk) {
    Succes();
    return;
  }
  engine::Handle<GetItemCtrl> self(this);
  SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_AcquireItem), RewardAdCloseListener::Make([self](bool fromAd, int rewardCount) {
    Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" + std::to_string(rewardCount));
    // The player may have closed the screen while the advertisement ran.
    if (!self) return;
    // Without a reward the flag is released so the player can try again. With one it stays set
    // through the 0.3 s wait, which keeps the button blocked until Succes.
    if (rewardCount < 1) {
      self->watching = false;
      return;
    }
    self->Invoke(kSucces, kRewardDelay);
  }), true);
}

void GetItemCtrl::goldBtnOnclicke(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_Acquireitem_coins));
  ClickSound();
  PlayerDataManger& player = PlayerDataManger::Instance();
  // The test comes before the charge, so the balance cannot go below zero: 100 gold buys the prop
  // and leaves 0, 99 brings up the toast.
  if (player.GoldNumber() < kPropPrice) {
    ResManager::ToastShow(ResManager::GetTolvarinStringById(TextKeys::TextId::NotEnoughGold, nullptr, 0));
    return;
  }
  // The price and the prop land together.
  engine::Preferences::Together([&] {
    // Succes runs inside the same batch, so the gold and the prop count are not saved separately.
    player.set_GoldNumber(player.GoldNumber() - kPropPrice);
    Succes();
  });
}

void GetItemCtrl::Succes() {
  // Buying with gold while an earned advertisement reward still waits would otherwise run this
  // twice, adding a second prop.
  CancelInvoke(kSucces);
  PlayerDataManger& player = PlayerDataManger::Instance();
  switch (ItemType) {
    case 3: player.set_RearrangeNumber(player.RearrangeNumber() + 1); break;
    case 2: player.set_AutoFillNumber(player.AutoFillNumber() + 1); break;
    case 1: player.set_RecallNumber(player.RecallNumber() + 1); break;
    // An unknown type adds no prop, but the screen still closes.
    default: Log::Error("未知道具类型 " + std::to_string(ItemType)); break;
  }
  CloseScreen();
  watching = false;
}
