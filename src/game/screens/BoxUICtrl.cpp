/*
 * Grants a box reward while the form opens and leads on to the next step when it is claimed.
 * OnOpen finds the widgets, hooks the claim button and calls Show, which pays through
 * RewardTypeGet first and prints the balances afterwards, so they already contain the reward. The
 * type stored there, 1 for money and 2 for gold, later decides whether a claim passes through an
 * advertisement before GoToNext.
 */
#include "game/screens/BoxUICtrl.h"

#include <memory>
#include <string>

#include "game/OneShotTimer.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CTimerManager.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "game/screens/SuccessUICtrle.h"
#include "rewards/AdCloseListener.h"
#include "rewards/LoadConigData.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/SuperSdk.h"
#include "rewards/eEntranceType.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<BoxUICtrl>("BoxUICtrl"); });

constexpr const char* kName = "BoxUICtrl";
// Money boxes from this advanced level on pay for themselves with a full-screen advertisement.
constexpr int kAdAboveLevel = 5;

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The manager the first game state made; it holds no state of its own, so before loading (or in
// a screen opened on its own) a fresh one does the same.
LoadConigDataMrg& ConfigManager() {
  // held is a reference into the shared LoadConigData, so a manager made here is kept there and
  // reused by later calls.
  auto& held = LoadConigData::Intance().loadConigDataMrg;
  if (!held) held = std::make_shared<LoadConigDataMrg>();
  return *held;
}
}  // namespace

void BoxUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void BoxUICtrl::Find() {
  engine::Transform* root = transform();
  goldText = screens::FindAs<engine::Text>(root, "Bg/TopRoot/GoldBg/Text", kName);
  moneyText = screens::FindAs<engine::Text>(root, "Bg/TopRoot/MoneyBg/Text", kName);
  ClaimBtn = screens::FindAs<engine::GameObject>(root, "Bg/ClaimBtn", kName);
  rewardText = screens::FindAs<engine::Text>(root, "Bg/rewardText", kName);
  mask = screens::FindAs<engine::Image>(root, "Mask", kName);
  TopRoot = screens::FindAs<engine::GameObject>(root, "Bg/TopRoot", kName);
  rewardTypeImage = screens::FindAs<engine::Image>(root, "Bg/BoxOpenItem/Item/Image3", kName);
  MoneyBg = screens::FindAs<engine::GameObject>(root, "Bg/TopRoot/MoneyBg", kName);
}

void BoxUICtrl::Hook(bool add) {
  if (!ClaimBtn) return;
  // Adding and removing bind the same object and method, so the remove names exactly the hook that
  // was added.
  const auto fn = UIVoidPointerEvent::Bind(this, &BoxUICtrl::ClaimBtnOnclicke);
  if (add) UIEventListener::AddOnClickListener(ClaimBtn.get(), fn);
  else UIEventListener::RemoveOnClickListener(ClaimBtn.get(), fn);
}

void BoxUICtrl::AddListener() { Hook(true); }

void BoxUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void BoxUICtrl::Show() {
  RewardTypeGet();
  auto& player = PlayerDataManger::Instance();
  if (goldText) goldText->set_text(std::to_string(player.GoldNumber()));
  if (moneyText) moneyText->set_text("$" + engine::FormatValue(player.MoneyNumber(), "f2"));

  // Takes the box as a parameter and captures nothing, so the timer can still use its copy after
  // Show has returned.
  auto reveal = [](BoxUICtrl& box, bool on) {
    SetActive(box.TopRoot.get(), on);
    SetActive(box.rewardText ? box.rewardText->gameObject() : nullptr, on);
    SetActive(box.ClaimBtn.get(), on);
  };
  reveal(*this, false);
  engine::Handle<BoxUICtrl> self(this);
  // The box may be gone when the 2000 ms are over, so the callback holds a handle and tests it
  // instead of using this.
  OneShotTimer(kRevealMs, [self, reveal] {
    if (self) reveal(*self, true);
  });
  // MoneyBg lies under TopRoot, so even when switched on here it appears only with the reveal.
  SetActive(MoneyBg.get(), player.IsBuyUser);
}

// Every call pays out a reward, so it must run just once per opening. Both fields are reset first;
// needAddMoney stays 0 when gold is paid.
void BoxUICtrl::RewardTypeGet() {
  type = 0;
  needAddMoney = 0;
  auto& player = PlayerDataManger::Instance();
  if (player.IsBuyUser) {
    // The row for this box from the reward configuration's "finished_level_bonus" rows; the pick
    // is consumed at once, so the money is saved with the row's lowered limits.
    if (std::shared_ptr<RewardConfigDTO> row = player.GetLeveMonyRewardConfig(kBonusScene)) {
      needAddMoney = row->bonus;
      // The row's lowered limits and the money land together: a kill between them would pay the
      // row again or take its limit for nothing.
      engine::Preferences::Together([&] {
        ConfigManager().GetRewardSucess(*row);
        player.set_MoneyNumber(player.MoneyNumber() + needAddMoney);
      });
      type = 1;
      if (rewardText) rewardText->set_text("$" + engine::FormatValue(needAddMoney));
      if (rewardTypeImage) {
        rewardTypeImage->set_sprite(engine::ResourceStore::Get().LoadSprite(kMoneyPicture));
        rewardTypeImage->SetNativeSize();
      }
      return;
    }
  }
  // Reached by players without IsBuyUser and also by those with it when no configuration row was
  // found, so the box is never empty.
  type = 2;
  // The upper bound is exclusive: the gold is 100 to 200.
  const int gold = engine::Random::Range(100, 201);
  const std::string label = ResManager::GetTolvarinStringById(TextKeys::TextId::GoldReward, rewardText.get(), 1);
  if (rewardText) rewardText->set_text(label + std::to_string(gold));
  player.set_GoldNumber(player.GoldNumber() + gold);
  if (rewardTypeImage) {
    rewardTypeImage->set_sprite(engine::ResourceStore::Get().LoadSprite(kGoldPicture));
    rewardTypeImage->SetNativeSize();
  }
}

void BoxUICtrl::ClaimBtnOnclicke(engine::PointerEventData&) {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  // All three conditions must hold. Money at level 5 fails 5 > 5 and goes straight on, level 6 is
  // the first with an advertisement, and gold skips it at any level.
  if (type == 1 && PlayerDataManger::Instance().GameLevel() > kAdAboveLevel && PlayerDataManger::useSuperSdk) {
    engine::Handle<BoxUICtrl> self(this);
    // The listener ignores its bool, so the player moves on whatever result the advertisement
    // reports, after a pause of 300 ms.
    SuperSdk::ShowFullVedioAD(ToString(eEntranceType::OpenBoxMoney_AD), AdCloseListener::Make([self](bool) {
                                OneShotTimer(kAfterAdMs, [self] {
                                  if (self) self->GoToNext();
                                });
                              }),
                              true);
    return;
  }
  GoToNext();
}

void BoxUICtrl::GoToNext() {
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  ui->CloseForm(UIFormName::Canvas_BoxUI);
  CUIForm* form = ui->GetForm(UIFormName::Canvas_SuccessUI);
  // With no success form, or one that is already closing, the box has simply been closed and
  // nothing further starts.
  if (!form || form->IsNeedClose() || form->IsClosed()) return;
  // Runs the success screen's own next-button handler, so the box needs no level change logic of
  // its own.
  if (auto* win = ui->GetForm<SuccessUICtrle>(UIFormName::Canvas_SuccessUI)) win->NextBtnOnclicke();
}
