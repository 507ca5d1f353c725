/*
 * Drives one row that hands out wheel chances. Init wires the row to its page and draws it; a
 * click then goes through BtnOnclicke, which checks the row's condition and ends in Succec,
 * directly or after a rewarded advertisement. Taken milestones, the watch counter and the chance
 * total live in preferences and PhoneModuieData rather than in the row, so they outlast it.
 */
#include "rewards/phone/MoreItem.h"

#include <array>

#include "assetsystem/ResManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "rewards/PlayerLink.h"
#include "uiframework/ScreenFind.h"
#include "rewards/RewardAdCloseListener.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleVew.h"
#include "rewards/phone/UIBase.h"
#include "uiframework/UIEventListener.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<MoreItem>("MoreItem"); });
constexpr const char* kName = "MoreItem";
// Position i belongs to row i + 1. These are saved keys, so a renamed one would let its row be
// claimed again. Their numbers are not the level targets: row 1 uses wathvideo20 with a target of
// 10.
constexpr std::array<const char*, 5> kFlags = {"wathvideo20", "wathvideo50", "wathvideo100", "wathvideo200", "wathvideo500"};
}  // namespace

const char* MoreItem::FlagOf(int i) { return i >= 1 && i <= 5 ? kFlags[static_cast<size_t>(i - 1)] : nullptr; }

int MoreItem::TagOf(int i) const {
  switch (i) {
    case 1: return TagLeve1;
    case 2: return TagLeve2;
    case 3: return TagLeve3;
    case 4: return TagLeve4;
    case 5: return TagLeve5;
    default: return 0;
  }
}

MoreItem::~MoreItem() = default;

// Find must precede AddListener and ShowText, which skip handles that are still null. With Leve at
// 0 milestone rows are drawn closed; they change only when Leve is raised and ShowText runs again.
void MoreItem::Init(PhoneModuieCtrl* page, int i) {
  index = i;
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  Find();
  AddListener();
  Leve = 0;
  ShowText();
}

void MoreItem::Find() {
  engine::Transform* root = transform();
  Btn = screens::FindAs<engine::GameObject>(root, "Btn", kName);
  BtnSprite = Btn ? engine::Handle<engine::Image>(Btn->GetComponent<engine::Image>()) : engine::Handle<engine::Image>();
  BtnText = screens::FindAs<engine::Text>(root, "Btn/Text", kName);
  TitleText1 = screens::FindAs<engine::Text>(root, "TitleText1", kName);
  TitleText2 = screens::FindAs<engine::Text>(root, "TitleText2", kName);
}

void MoreItem::AddListener() {
  if (Btn) UIEventListener::AddOnClickListener(Btn.get(), UIVoidPointerEvent::Bind(this, &MoreItem::BtnOnclicke));
}

void MoreItem::ShowText() {
  if (BtnText) BtnText->set_text(ResManager::GetTextById("phone_spin_pop_get"));
  const std::string plusOne = PhoneTextWith("phone_task_chance_tips", "+1");
  if (index == 0) {
    if (BtnSprite) BtnSprite->set_sprite(ResManager::LoadSprit("phone", "anniu3"));
    if (BtnText) BtnText->set_text(ResManager::GetTextById("phone_task_chance_watch"));
    if (TitleText1) TitleText1->set_text(ResManager::GetTextById("phone_task_chance_video"));
    if (TitleText2) TitleText2->set_text(plusOne);
    return;
  }
  const char* flag = FlagOf(index);
  if (!flag) return;
  const int tag = TagOf(index);
  // Row 3 with its target of 50 is open at Leve 60 while its flag is 0, and closed at Leve 40 or
  // once the flag is 1. BtnOnclicke repeats this test.
  const bool open = Leve >= tag && Preferences::GetInt(flag) == 0;
  if (BtnSprite) BtnSprite->set_sprite(ResManager::LoadSprit("phone", open ? "anniu3" : "anniu2"));
  if (TitleText1) TitleText1->set_text(PhoneTextWith("phone_task_chance_content", std::to_string(tag)));
  if (TitleText2) TitleText2->set_text(plusOne);
}

void MoreItem::BtnOnclicke(engine::PointerEventData&) {
  if (index == 0) {
    if (!UIBase::ClickPasses()) return;
    if (Preferences::GetInt(KeyNameSaverData::Had_WathTV_All) >= KeyNameSaverData::ShowAdsMaxNumber) {
      UIBase::Instance().ShowToast(ResManager::GetTextById("phone_spinoutof_chance_toast"));
      return;
    }
    SuperDataSdk::DataAPI(kClickEvent);
    if (!PlayerLink::Get().useSuperSdk()) {
      Succec();
      return;
    }
    // The callback holds a handle, not this, because the row may be destroyed while the
    // advertisement plays; GrantWatched accepts the null that follows.
    engine::Handle<MoreItem> self(this);
    SuperSdk::ShowRewardAD(ToString(eEntranceType::reward_lotteryStart),
                           RewardAdCloseListener::Make([self](bool fromAd, int rewardCount) {
                             // The count only decides whether to pay: 3 still gives one chance, 0
                             // gives none.
                             if (rewardCount > 0) GrantWatched(self.get());
                             Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" +
                                       std::to_string(rewardCount));
                           }),
                           true);
    return;
  }
  const char* flag = FlagOf(index);
  if (!flag || Leve < TagOf(index) || Preferences::GetInt(flag) != 0) return;
  // The flag is set before Succec because Succec redraws the row first: the button then shows as
  // closed, and a second click stops at the test above.
  Preferences::SetInt(flag, 1);
  Succec();
}

void MoreItem::GrantWatched(MoreItem* row) {
  if (row) {
    row->Succec();
    return;
  }
  // Makes the same two counts as Succec without its redraw and toast, so a change to what a chance
  // adds belongs in both.
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllLotteryNumber(data.AllLotteryNumber() + 1);
  Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, Preferences::GetInt(KeyNameSaverData::Had_WathTV_All) + 1);
}

void MoreItem::Succec() {
  ShowText();
  PhoneModuieData& data = PhoneModuieData::Instance();
  // Raised before ShowStartButtonText runs, so the new total is already in place for it.
  data.set_AllLotteryNumber(data.AllLotteryNumber() + 1);
  Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, Preferences::GetInt(KeyNameSaverData::Had_WathTV_All) + 1);
  if (phoneModuieCtrl && phoneModuieCtrl->phoneModuleVew) phoneModuieCtrl->phoneModuleVew->ShowStartButtonText();
  UIBase::Instance().ShowToast(ResManager::GetTextById("phone_get_chance_toast"));
}
