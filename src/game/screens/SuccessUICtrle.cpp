/*
 * Runs the level-won screen as a chain of timers and tweens. Opening raises the saved level first,
 * so later code takes one off to get the level just won. The stars light up one per timer step and
 * then fly together; each landing adds one to the saved progress and calls the finishing step,
 * which shows the buttons and, at a full bar, opens the reward box. Star timers and flights hold a
 * handle to the screen and do nothing once it is gone.
 */
#include "game/screens/SuccessUICtrle.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/OneShotTimer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/CTimerManager.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "framework/Notification.h"
#include "game/AudioManager.h"
#include "game/ButterCloroRandom.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<SuccessUICtrle>("SuccessUICtrle");
});

constexpr const char* kName = "SuccessUICtrle";
constexpr int kFirstStarMs = 1000;
constexpr int kNextStarMs = 500;
// Levels up to this one show no clock, so they always count as a full three-star win.
constexpr int kLastClocklessLevel = 5;

void Tone(AudioTones tone) { AudioManager::Instance().PlayTones(tone, 1, false); }

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void SuccessUICtrle::OnOpen() {
  BaseUIForm::OnOpen();
  auto& player = PlayerDataManger::Instance();
  player.set_GameLevel(player.GameLevel() + 1);
  Find();
  AddListener();
  Show();
}

void SuccessUICtrle::Find() {
  engine::Transform* root = transform();
  Star1 = screens::FindAs<engine::GameObject>(root, "Bg/StarRoot/Star1Bg/Star", kName);
  Star2 = screens::FindAs<engine::GameObject>(root, "Bg/StarRoot/Star2Bg/Star", kName);
  Star3 = screens::FindAs<engine::GameObject>(root, "Bg/StarRoot/Star3Bg/Star", kName);
  NextBtn = screens::FindAs<engine::GameObject>(root, "Bg/NextBtn", kName);
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  GoldText = screens::FindAs<engine::Text>(root, "Bg/Gold/Text", kName);
  flyPos = screens::FindAs<engine::GameObject>(root, "Bg/flyPos", kName);
  prossText = screens::FindAs<engine::Text>(root, "Bg/Box/prossBg/Text", kName);
  pross = screens::FindAs<engine::Image>(root, "Bg/Box/prossBg/pross", kName);
  PayPal = screens::FindAs<engine::GameObject>(root, "Bg/Box/PayPal", kName);
}

void SuccessUICtrle::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  // The handler has two overloads, so the cast names the one that takes pointer data; the bare
  // name would be ambiguous.
  hook(NextBtn.get(), UIVoidPointerEvent::Bind(this, static_cast<void (SuccessUICtrle::*)(engine::PointerEventData&)>(
                                                         &SuccessUICtrle::NextBtnOnclicke)));
  hook(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &SuccessUICtrle::CloseBtnOnclicke));
}

void SuccessUICtrle::AddListener() { Hook(true); }

void SuccessUICtrle::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void SuccessUICtrle::Show() {
  auto& player = PlayerDataManger::Instance();
  const std::string won = std::to_string(player.GameLevel() - 1);
  Log::Error("show_gamewin：" + won);
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_gamewin), won);
  Tone(AudioTones::gamewin);
  // Both buttons stay hidden until FlyFinish, so the player cannot tap on while the stars are
  // still lighting up.
  SetActive(NextBtn, false);
  SetActive(CloseBtn, false);
  if (GoldText) GoldText->set_text("");
  ShowStar();

  // The count-up keeps its own handle to the label, so a step that comes after the label is gone
  // writes nothing.
  engine::Handle<engine::Text> text = GoldText;
  // The end value is read when the tween is made, and the stored sum is cleared only on
  // completion, so the count still runs up to the full amount.
  engine::Tweens::Int(0, player.LevelGetGolde, kGoldCountSeconds,
                      [text](int v) {
                        if (text) text->set_text(std::to_string(v));
                      })
      ->SetTarget(this)
      .OnComplete([] { PlayerDataManger::Instance().LevelGetGolde = 0; });
  SetActive(PayPal, player.IsBuyUser);
}

// The text shows the real count while the bar is capped: 6 against a need of 5 would read "6/5"
// with the fill at 1. The check for a need above zero guards the division.
void SuccessUICtrle::ShowProgress(int stars) {
  if (prossText) prossText->set_text(std::to_string(stars) + "/" + std::to_string(OpenNeedStar));
  if (pross && OpenNeedStar > 0)
    pross->set_fillAmount(std::min(static_cast<float>(stars) / static_cast<float>(OpenNeedStar), 1.f));
}

void SuccessUICtrle::ShowStar() {
  SetActive(Star1, false);
  SetActive(Star2, false);
  SetActive(Star3, false);
  ShowProgress(Preferences::GetInt(KeyName::prossStarNumber));

  const int won = PlayerDataManger::Instance().GameLevel() - 1;
  // Winning level 5 has already stored 6, so won is 5 and all three stars count. From level 6 on
  // LevelStar decides, held to 0 to 3 so that the loop below stays inside the array.
  const int stars = won <= kLastClocklessLevel ? 3 : std::clamp(PlayerDataManger::Instance().LevelStar, 0, 3);
  const engine::Handle<engine::GameObject> all[] = {Star1, Star2, Star3};
  for (int i = 0; i < stars; ++i) starList.push_back(all[i]);

  engine::Handle<SuccessUICtrle> self(this);
  OneShotTimer(kFirstStarMs, [self] {
    if (self) self->ShowHadStar();
  });
}

// Calls itself through a timer, one star per call. With two stars, the calls at about 1000 and
// 1500 ms light them, and the one at 2000 ms finds k = 3 beyond the list and starts the flight.
void SuccessUICtrle::ShowHadStar() {
  starindex += 1;
  const int k = starindex;
  if (static_cast<int>(starList.size()) < k) {
    StarFly();
    return;
  }
  Tone(k == 1 ? AudioTones::star1 : k == 2 ? AudioTones::star2 : AudioTones::star3);
  const engine::Handle<engine::GameObject>& star = starList[static_cast<size_t>(k - 1)];
  if (star) {
    star->SetActive(true);
    // The star's own little beat while it waits for the flight.
    engine::Transform* t = star->transform();
    // The pulse starts from the current scale, so it is set to 1 first to make the beat swing
    // between 1 and 1.15.
    t->set_localScale({1, 1, 1});
    engine::Tweens::Scale(t, 1.15f, 0.25f)->SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::Handle<SuccessUICtrle> self(this);
  OneShotTimer(kNextStarMs, [self] {
    if (self) self->ShowHadStar();
  });
}

void SuccessUICtrle::StarFly() {
  // Without stars no flight would ever complete, and the buttons would stay hidden, so the finish
  // is called directly.
  if (starList.empty()) {
    FlyFinish();
    return;
  }
  const engine::Vector3 target = flyPos ? flyPos->transform()->position() : engine::Vector3{};
  engine::Handle<SuccessUICtrle> self(this);
  for (const auto& h : starList) {
    if (!h) continue;
    engine::Transform* t = h->transform();
    // The pulse from ShowHadStar loops without end and drives the same scale, so it has to stop
    // before the shrink begins.
    engine::Tweens::KillTarget(t);
    engine::Tweens::Move(t, target, kStarFlySeconds);
    engine::Handle<engine::GameObject> star = h;
    // Each star is counted when it lands, from the saved value and not from a total worked out
    // beforehand. Starting at 3 with three stars, the first makes 4, the second 5, at which
    // FlyFinish empties the bar and opens the box, and the third then counts as 1 towards the next
    // box.
    engine::Tweens::Scale(t, 0.5f, kStarFlySeconds)->OnComplete([self, star] {
      if (!self) return;
      const int p = Preferences::GetInt(KeyName::prossStarNumber) + 1;
      if (self->prossText) self->prossText->set_text(std::to_string(p) + "/" + std::to_string(self->OpenNeedStar));
      Preferences::SetInt(KeyName::prossStarNumber, p);
      if (star) star->SetActive(false);
      self->FlyFinish();
    });
  }
}

// Runs once for each landed star, or once when there were none, so everything here must bear
// repeating. It reads the saved count again, because an earlier landing may have reset it.
void SuccessUICtrle::FlyFinish() {
  SetActive(NextBtn, true);
  SetActive(CloseBtn, true);
  const int p = Preferences::GetInt(KeyName::prossStarNumber);
  ShowProgress(p);
  if (p >= OpenNeedStar) {
    // The emptied bar and the box's pay land together: a kill between them would lose the box.
    Preferences::Together([] {
      Preferences::SetInt(KeyName::prossStarNumber, 0);
      if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_BoxUI, false, true, false);
    });
  }
}

void SuccessUICtrle::NextBtnOnclicke(engine::PointerEventData&) { NextBtnOnclicke(); }

void SuccessUICtrle::NextBtnOnclicke() {
  Tone(AudioTones::btn_click);
  CUIManager* ui = CUIManager::Instance();
  if (ui) ui->CloseForm(UIFormName::Canvas_SuccessUI);
  // The next level is set up even when there is no UI manager; only closing this form and the
  // rating dialog depend on one.
  PlayManage::Instance().SpwanLeve();
  EventDispatcher::Dispatch(KeyName::PlayReset, Notification());
  if (ui)
    if (auto* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->ShowRateDialog();
  auto& player = PlayerDataManger::Instance();
  // The level was raised when this screen opened, so this is the one about to be played, with
  // nothing to take off.
  const std::string level = std::to_string(player.GameLevel());
  Log::Error("show_gameplay:" + level);
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_gameplay), level);
  player.ButterLeveCloro = ButterCloroRandom::Instance().GetColor();
  player.ButterLeveWCloro = ButterCloroRandom::Instance().GetColorWK();
}

void SuccessUICtrle::CloseBtnOnclicke(engine::PointerEventData&) {
  Tone(AudioTones::btn_click);
  if (CUIManager* ui = CUIManager::Instance()) {
    ui->CloseForm(UIFormName::Canvas_SuccessUI);
    ui->CloseForm(UIFormName::Canvas_Play);
    ui->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  }
  // The delayed step captures nothing from this screen, which has been closed by then, and asks
  // for the UI manager afresh.
  if (PlayerDataManger::Instance().IsBuyUser)
    OneShotTimer(500, [] {
      if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_CashOut, false, true, false);
    });
}
