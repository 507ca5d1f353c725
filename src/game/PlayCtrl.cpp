/*
 * Runs the play screen from opening to closing. Opening finds the nodes by path, hooks buttons and
 * events onto them, then has PlayManage build the level and starts the clock; closing takes the
 * hooks and the timer off again. In between, a one-second timer drives the bar and the stars,
 * while buttons hand their work to the tray, PlayManage or other screens. Counts, level and flags
 * live in PlayerDataManger, and the labels are redrawn from it when an event reports a change.
 * Delayed steps that touch the screen hold handles, because it may be gone when they run.
 */
#include "game/PlayCtrl.h"

#include <cmath>

#include "assetsystem/ResManager.h"
#include "engine/Format.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/CTimerManager.h"
#include "game/OneShotTimer.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlatformCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/SceneAndTheme.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "game/taskItemCtrl.h"
#include "game/screens/GetItemCtrl.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/SuperSdk.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {

// Being a namespace-scope object, this registers the class without a call from elsewhere; IsRest
// is the one field it exposes.
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PlayCtrl>("PlayCtrl").Field("IsRest", &PlayCtrl::IsRest);
});

constexpr const char* kTaskItemTemplate = "prefab/taskItem";

using Listener = EventDispatcher::Listener;
using Click = UIVoidPointerEvent;

// A null root or an unknown path gives null instead of failing, so Find can run over a layout that
// lacks some nodes; code that uses a handle tests it first.
engine::GameObject* Go(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
template <class T>
T* Comp(engine::Transform* root, const std::string& path) {
  engine::GameObject* g = Go(root, path);
  return g ? g->GetComponent<T>() : nullptr;
}
// The cast gives null for a node whose transform is not a RectTransform, which callers treat like
// a missing node.
engine::RectTransform* Rect(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

void Click_() { AudioManager::Instance().PlayTones(AudioTones::btn_click, 1.0f, false); }

// One flag shared through PlayerDataManger holds back the prop, pause and phone buttons;
// PlayManage clears it whenever it tears down or rebuilds the board.
bool Blocked() { return PlayerDataManger::Instance().ItemNotCanOnclicke; }

CUIManager* UI() { return CUIManager::Instance(); }

void Open(const char* path) {
  if (auto* ui = UI()) ui->OpenForm(path, false, true, false);
}

}  // namespace

// The order matters: Hook needs the handles that Find fills, and Show comes last so that events
// raised while the level is built already have their handlers.
void PlayCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  Hook(true);
  Show();
}

void PlayCtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
  RemoveCountdown();
}

void PlayCtrl::OnDestroy() {
  // A play screen destroyed without being closed (the whole UI torn down) takes its hooks off too,
  // as closing would have.
  Hook(false);
  // The clock timer repeats without end, so it has to be taken off here too. After a normal close
  // TimerIndex is already 0 and this does nothing.
  RemoveCountdown();
  BaseUIForm::OnDestroy();
}

// Looks every node up afresh on each opening. The paths must match the screen's layout; a path
// that no longer fits leaves its handle empty and switches off whatever depends on it.
void PlayCtrl::Find() {
  engine::Transform* r = transform();
  LevelText = Comp<engine::Text>(r, "Bg/TopRoot/bg/LevleNumber");
  NextBtn = Go(r, "Bg/NextBtn");
  TimePross = Comp<engine::Image>(r, "Bg/TopRoot/bg/TimeProssBg/TimePross");
  RecallBtn = Go(r, "Bg/DownRoot/Recall");
  AutoFillBtn = Go(r, "Bg/DownRoot/AutoFill");
  RearrangeBtn = Go(r, "Bg/DownRoot/Rearrange");
  RecallNumber = Comp<engine::Text>(r, "Bg/DownRoot/Recall/Number");
  AutoFillNumber = Comp<engine::Text>(r, "Bg/DownRoot/AutoFill/Number");
  RearrangeNumber = Comp<engine::Text>(r, "Bg/DownRoot/Rearrange/Number");
  Star1 = Go(r, "Bg/TopRoot/bg/TimeProssBg/Start1");
  Star2 = Go(r, "Bg/TopRoot/bg/TimeProssBg/Start2");
  Star3 = Go(r, "Bg/TopRoot/bg/TimeProssBg/Start3");
  taskItemRoot = Go(r, "Bg/TopRoot/bg/TaskBg/taskItemRoot");
  phoneBtn = Go(r, "Bg/TopRoot/phoneBtn");
  phonoFlyGo = Rect(Go(r, "Bg/TopRoot/phoneBtn/phonoFly"));
  // The flying icon, the tip and the guide start hidden; phonoFly, ChackNewThemeLocke and
  // FirstGuide show them when due.
  if (phonoFlyGo) phonoFlyGo->gameObject()->SetActive(false);
  GoldPerent = Go(r, "Bg/DownRoot/GoldRoot/GoldPerent");
  GoldRootText = Comp<engine::Text>(r, "Bg/DownRoot/GoldRoot/Text");
  TopBgRect = Rect(Go(r, "Bg/TopRoot/bg"));
  RecallAdd = Go(r, "Bg/DownRoot/Recall/RecallAdd");
  AutoAdd = Go(r, "Bg/DownRoot/AutoFill/AutoAdd");
  RearrangeAdd = Go(r, "Bg/DownRoot/Rearrange/RearrangeAdd");
  gantanhao = Go(r, "Bg/TopRoot/phoneBtn/hao");
  Platform = Go(r, "Bg/Platform");
  BgImag = Comp<engine::Image>(r, "Bg/BgImag");
  PauseBtn = Go(r, "Bg/TopRoot/PauseBtn");
  tipRoot = Go(r, "Bg/TopRoot/PauseBtn/tipRoot");
  if (tipRoot) tipRoot->SetActive(false);
  ButterFlyTargPos = Go(r, "Bg/ButterFlyTargPos");
  GuideRoot = Go(r, "Bg/GuideRoot");
  if (GuideRoot) GuideRoot->SetActive(false);
  GuidMovePos = Go(r, "Bg/GuideRoot/movePos");
  GuidBtn = Go(r, "Bg/GuideRoot/GuidBtn");
  TopRoot = Go(r, "Bg/TopRoot");
}

void PlayCtrl::Hook(bool on) {
  // Makes repeated calls harmless: closing and then destroying asks for removal twice, and a
  // second opening without a close must not add each listener again.
  if (on == hooked_) return;
  hooked_ = on;
  struct ButtonHook {
    engine::GameObject* go;
    void (PlayCtrl::*fn)(engine::PointerEventData&);
  };
  // Adding and removing walk the same tables, so the two cannot drift apart; a new button or event
  // needs just one row.
  const ButtonHook buttons[] = {
      {NextBtn.get(), &PlayCtrl::TestNext},
      {PauseBtn.get(), &PlayCtrl::PauseBtnOnclicke},
      {RecallBtn.get(), &PlayCtrl::RecallBtnOnclicke},
      {AutoFillBtn.get(), &PlayCtrl::AutoFillBtnOnclicke},
      {RearrangeBtn.get(), &PlayCtrl::RearrangeBtnOnclicke},
      {phoneBtn.get(), &PlayCtrl::phoneBtnOnclicke},
      {GuidBtn.get(), &PlayCtrl::GuidBtnOn},
  };
  for (const ButtonHook& b : buttons) {
    if (!b.go) continue;
    // Removal binds the same object and method again, so the pair has to be identical to the one
    // that was added.
    if (on)
      UIEventListener::AddOnClickListener(b.go, Click::Bind(this, b.fn));
    else
      UIEventListener::RemoveOnClickListener(b.go, Click::Bind(this, b.fn));
  }
  struct EventHook {
    const char* name;
    void (PlayCtrl::*fn)(Notification&);
  };
  const EventHook events[] = {
      {KeyName::ShowLevel, &PlayCtrl::ShowLevel},
      {KeyName::RecallChange, &PlayCtrl::RecallChange},
      {KeyName::AutoFillChange, &PlayCtrl::AutoFillChange},
      {KeyName::RearrangeChange, &PlayCtrl::RearrangeChange},
      {KeyName::GoldNumberChange, &PlayCtrl::GoldNumberChange},
      {KeyName::PlayReset, &PlayCtrl::PlayReset},
      {KeyName::CheckAllTaskComplete, &PlayCtrl::CheckAllTaskComplete},
      {KeyName::ThemeItemSelectedNumChange, &PlayCtrl::ThemeItemSelectedNumChange},
      {KeyName::ChackNewThemeLocke, &PlayCtrl::ChackNewThemeLocke},
  };
  for (const EventHook& e : events) {
    if (on)
      EventDispatcher::AddMessageListener(e.name, Listener::Bind(this, e.fn));
    else
      EventDispatcher::RemoveMessageListener(e.name, Listener::Bind(this, e.fn));
  }
}

// Building comes before the clock and the labels, which read the level's data. Each label is
// filled here once by calling its event handler directly, since no change event need arrive on
// opening.
void PlayCtrl::Show() {
  auto& data = PlayerDataManger::Instance();
  ShowGantanhao();
  const int level = data.GameLevel();
  Log::Error("show_gameplay:" + std::to_string(level));
  SuperDataSdk::DataAPI("show_gameplay", std::to_string(level));
  if (TopBgRect) {
    // Parked above the screen the banner still shows its lower edge; levels that never show it
    // hide it from the first frame instead of after the board's fly-in.
    if (level <= 5) TopBgRect->gameObject()->SetActive(false);
    // Start position of the slide that TopBgRectMove later runs down to -40.
    TopBgRect->set_anchoredPosition({0, 170});
  }
  PlayManage::Instance().SpwanLeve();
  // Handed over only after the build, because DestroyAllItem inside SpwanLeve clears the
  // butterflies under the target that was set before.
  data.ButterFlyTargPos = ButterFlyTargPos;
  Notification none;
  ShowLevel(none);
  CheckCountdown();
  RecallChange(none);
  AutoFillChange(none);
  RearrangeChange(none);
  GoldNumberChange(none);
  ShowRateDialog();
}

// The level clock.

void PlayCtrl::RemoveCountdown() {
  // At quit the timer service goes before the screens; there is nothing left to remove then.
  if (TimerIndex != 0 && CTimerManager::HasInstance()) CTimerManager::Instance()->RemoveTimer(TimerIndex);
  // Zero stands for no timer, so a second call finds nothing to remove.
  TimerIndex = 0;
}

// Starts the clock over from LevelAllTime with a full bar and the stars for a full clock. It also
// ends a time stop, so the new level never begins frozen.
void PlayCtrl::CheckCountdown() {
  auto& data = PlayerDataManger::Instance();
  Timer.CheckCountdown(data.LevelAllTime);
  if (TimePross) {
    // A fill still easing from the previous run would pull the bar away from full.
    engine::Tweens::KillTarget(TimePross.get());
    TimePross->set_fillAmount(1);
  }
  data.isStopTime = false;
  ShowStarType(1.0f);
  // The old timer goes before the new one is added; two at once would make the level's time run at
  // double speed.
  RemoveCountdown();
  auto* timers = CTimerManager::Instance();
  if (!timers) return;
  engine::Handle<PlayCtrl> self(this);
  // Fires every 1000 ms, with -1 for no end; RemoveCountdown is what stops it.
  TimerIndex = timers->AddTimer(1000, -1, CTimerManager::SingleHandler([self](int) {
    // A time stop skips the tick but leaves the timer running, so the clock carries on from the
    // same value once the flag is cleared.
    if (!self || PlayerDataManger::Instance().isStopTime) return;
    self->Countdown();
  }));
}

// Advances the clock by one tick. Timer returns true when the time has run out; otherwise the
// remaining share, 1 down to 0, sets both the stars and the bar.
void PlayCtrl::Countdown() {
  if (Timer.Countdown()) {
    TimeFinish();
    return;
  }
  const float left = Timer.TimeLeft();
  ShowStarType(left);
  // Easing for 0.3 s ends well before the next tick, so fills do not pile up.
  if (TimePross) engine::Tweens::Fill(TimePross.get(), left, 0.3f);
}

// Running out of time stops the clock, empties the bar and rates the stars for zero; it does not
// end the level, and play goes on.
void PlayCtrl::TimeFinish() {
  RemoveCountdown();
  if (TimePross) {
    engine::Tweens::KillTarget(TimePross.get());
    TimePross->set_fillAmount(0);
  }
  ShowStarType(0);
}

// Does nothing when Timer refuses the extra seconds. The bar jumps at once, while the stars follow
// on the next tick.
void PlayCtrl::AddTime(int seconds) {
  if (!Timer.AddTime(seconds)) return;
  if (TimePross) {
    // A fill still easing toward the old total would undo the jump.
    engine::Tweens::KillTarget(TimePross.get());
    TimePross->set_fillAmount(Timer.TimeLeft());
  }
}

void PlayCtrl::ShowStarType(float value) {
  // The rating needs all three stars: with one missing the clock is stopped and LevelStar keeps
  // its last value.
  if (!Star1 || !Star2 || !Star3) {
    RemoveCountdown();
    return;
  }
  const int stars = rules::ShowStarType(value);
  // Stars go out from Star1 to Star3: a rating of 2 hides Star1 and leaves Star2 and Star3 lit.
  Star1->SetActive(stars >= 3);
  Star2->SetActive(stars >= 2);
  Star3->SetActive(stars >= 1);
  PlayerDataManger::Instance().LevelStar = stars;
}

// Restarts the clock without touching the board, so whoever dispatches this event for a new board
// has to build it first, as ThemeItemSelectedNumChange does.
void PlayCtrl::PlayReset(Notification&) {
  RemoveCountdown();
  PlayerDataManger::Instance().isStopTime = false;
  Timer.hadTimeFinish = false;
  CheckCountdown();
}

// Labels.

void PlayCtrl::ShowLevel(Notification&) {
  if (!LevelText) return;
  // An empty text falls back to the bare number, and so does a format that cannot be applied:
  // level 12 then shows as 12.
  const std::string format = ResManager::GetTolvarinStringById(70, LevelText.get(), 1);
  const int level = PlayerDataManger::Instance().GameLevel();
  auto text = engine::TryFormat(format.empty() ? std::string("{0}") : format, level);
  LevelText->set_text(text ? *text : std::to_string(level));
}

void PlayCtrl::ShowCount(engine::Text* label, engine::GameObject* add, int count) {
  // The add badge replaces nothing: at a count of 0 it appears beside the label, which still reads
  // 0.
  if (add) add->SetActive(count <= 0);
  if (label) label->set_text(std::to_string(count));
}

void PlayCtrl::RecallChange(Notification&) {
  ShowCount(RecallNumber.get(), RecallAdd.get(), PlayerDataManger::Instance().RecallNumber());
}
void PlayCtrl::AutoFillChange(Notification&) {
  ShowCount(AutoFillNumber.get(), AutoAdd.get(), PlayerDataManger::Instance().AutoFillNumber());
}
void PlayCtrl::RearrangeChange(Notification&) {
  ShowCount(RearrangeNumber.get(), RearrangeAdd.get(), PlayerDataManger::Instance().RearrangeNumber());
}
void PlayCtrl::GoldNumberChange(Notification&) {
  if (GoldRootText) GoldRootText->set_text(std::to_string(PlayerDataManger::Instance().GoldNumber()));
}

// Banner, guide, background.

void PlayCtrl::TopBgRectMove() {
  auto& data = PlayerDataManger::Instance();
  if (TopBgRect) {
    // Show only hides the banner for levels up to 5; this also brings it back once a later level
    // is played on the same screen.
    TopBgRect->gameObject()->SetActive(data.GameLevel() > 5);
    TopBgRect->set_anchoredPosition({0, 170});
    engine::Tweens::MoveAnchored(TopBgRect.get(), {0, -40}, 0.7f);
  }
  if (engine::Preferences::GetInt("yinDao1") == 0) {
    // Waits 700 ms, as long as the slide, so the description opens over a banner that has come to
    // rest. The key is read here but not set.
    OneShotTimer(700, [] {
      SuperDataSdk::DataAPI("show_newplayer");
      Open(UIFormName::Canvas_DescriptionUI);
    });
  }
  ShowTargetBanner();
}

void PlayCtrl::ShowTargetBanner() {
  // A rearrange sets IsRest, which silences the banner for one call; the flag is used up here,
  // also on levels too low for tasks.
  if (PlayerDataManger::Instance().GameLevel() < rules::kFirstTaskLevel || IsRest) {
    IsRest = false;
    return;
  }
  Open(UIFormName::Canvas_TargetBanner);
}

// Shown once per player and not before the first task level. The key is stored before the guide
// appears, so quitting in the middle does not bring it back.
void PlayCtrl::FirstGuide() {
  if (PlayerDataManger::Instance().GameLevel() < rules::kFirstTaskLevel) return;
  if (engine::Preferences::GetInt("FirstGuide") != 0) return;
  engine::Preferences::SetInt("FirstGuide", 1);
  if (GuideRoot) GuideRoot->SetActive(true);
  // Lifts the banner in among the guide's nodes while the guide is up; GuidBtnOn puts it back.
  if (TopBgRect && GuidMovePos) TopBgRect->SetParent(GuidMovePos->transform(), true);
}

void PlayCtrl::GuidBtnOn(engine::PointerEventData&) {
  // The banner sits below GuideRoot at this point, so it must move out before GuideRoot is
  // switched off or it would vanish with it.
  if (TopBgRect && TopRoot) TopBgRect->SetParent(TopRoot->transform(), true);
  if (GuideRoot) GuideRoot->SetActive(false);
}

void PlayCtrl::ShowBg() {
  const std::string path = SceneAndTheme::Instance().GetPlayBgPath();
  Log::Error("游戏玩法背景路径：" + path);
  if (!BgImag) return;
  BgImag->set_sprite(engine::ResourceStore::Get().LoadSprite(path));
  // Has to follow the sprite change, since the native size is taken from the sprite.
  BgImag->SetNativeSize();
}

// Does more than ask for a rating: it also parks the banner, sets the background and updates the
// new-theme tip, so both opening and a theme change end with it.
void PlayCtrl::ShowRateDialog() {
  if (TopBgRect) TopBgRect->set_anchoredPosition({0, 170});
  const int level = PlayerDataManger::Instance().GameLevel();
  // Level 5 and level 10 have a key each and ask once; level 7, for instance, gives null and asks
  // nothing.
  const char* key = level == 5 ? "firstLeve5" : level == 10 ? "firstLeve10" : nullptr;
  if (key && engine::Preferences::GetInt(key) == 0) {
    engine::Preferences::SetInt(key, 1);
    SuperSdk::ShowRateDialog();
  }
  ShowBg();
  Notification none;
  ChackNewThemeLocke(none);
}

void PlayCtrl::ChackNewThemeLocke(Notification&) {
  if (tipRoot) tipRoot->SetActive(SceneAndTheme::Instance().HadNewThemeLocke());
}

// Applies a new theme to the running level. The board is rebuilt because its tiles take their item
// group from the theme during the build, and the level starts over with it.
void PlayCtrl::ThemeItemSelectedNumChange(Notification&) {
  ShowBg();
  PlayManage::Instance().SpwanLeve();
  // Sent after the build so the clock restarts for the new board; this screen's own PlayReset is
  // among the listeners.
  EventDispatcher::Dispatch(KeyName::PlayReset, Notification());
  ShowRateDialog();
  if (auto* ui = UI()) {
    ui->CloseForm(UIFormName::Canvas_SceneChangeUI);
    ui->CloseForm(UIFormName::Canvas_Pause);
  }
}

// Tasks.

void PlayCtrl::SpwanTopTask() {
  if (!taskItemRoot) return;
  engine::Transform* root = taskItemRoot->transform();
  for (engine::Transform* child : root->children()) engine::Object::Destroy(child->gameObject());
  auto& data = PlayerDataManger::Instance();
  if (data.TaskTypeItems.empty()) return;
  auto counter = engine::Template::Load(kTaskItemTemplate);
  if (!counter) return;
  for (const auto& [kind, tiles] : data.TaskTypeItems) {
    const int n = static_cast<int>(tiles.size());
    Log::Info(engine::Format("任务类id {0},总共有{1} 个", kind, n));
    engine::GameObject* go = engine::TryInstantiate(counter.get(), root, false);
    if (!go) continue;
    go->transform()->set_localScale({1, 1, 1});
    go->transform()->set_localPosition({0, 0, 0});
    // The counter's target is derived from the number of tiles by the rules, not taken as that
    // number directly.
    if (auto* ctrl = go->GetComponent<taskItemCtrl>()) ctrl->Init(kind, rules::TaskCounterTarget(n));
  }
}

// Opens the completion screen when every live counter is complete; the first incomplete one ends
// the check.
void PlayCtrl::CheckAllTaskComplete(Notification&) {
  if (!taskItemRoot) return;
  int counters = 0;
  for (engine::Transform* child : taskItemRoot->transform()->children()) {
    // Destroyed counters can still hang under the root for a while; counting them would let the
    // previous level's tasks decide this one.
    if (child->gameObject()->destroyPending()) continue;
    auto* ctrl = child->gameObject()->GetComponent<taskItemCtrl>();
    if (!ctrl) continue;
    if (!ctrl->complete) return;
    ++counters;
  }
  // No counters means a level without tasks, which must not pass for a completed one.
  if (counters == 0) return;
  Log::Info("任务完成了");
  Open(UIFormName::Canvas_TaskComplete);
}

// Phone-prize button.

void PlayCtrl::ShowGantanhao() {
  if (!gantanhao) return;
  const int level = PlayerDataManger::Instance().GameLevel();
  auto unclaimed = [](const char* key) { return engine::Preferences::GetInt(key) == 0; };
  const bool show = PhoneModuieData::Instance().AllLotteryNumber() > 0 ||
                    (level >= 20 && unclaimed("phoneLeve100")) || (level >= 50 && unclaimed("phoneLeve200")) ||
                    (level >= 100 && unclaimed("phoneLeve1000"));
  gantanhao->SetActive(show);
}

// Quadratic curve: t = 0 gives start, t = 1 gives end, and the centre only pulls the path toward
// itself. For phonoFly's points, t = 0.5 gives (-84.25, -348.25).
engine::Vector2 PlayCtrl::GetBezierPoint(float t, engine::Vector2 start, engine::Vector2 center, engine::Vector2 end) {
  const float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

// Minutes are not folded into hours: 125 gives 02:05 and 3725 gives 62:05. Negative input gives
// 00:00.
std::string PlayCtrl::GetMMSSString(int seconds) {
  if (seconds < 0) return "00:00";
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return engine::Format("{0}:{1}", two(seconds / 60), two(seconds % 60));
}

// The icon grows for 0.2 s, rests until 500 ms have passed, then flies along the curve to the
// button's origin and hides.
void PlayCtrl::phonoFly() {
  if (!phonoFlyGo) return;
  engine::RectTransform* icon = phonoFlyGo.get();
  icon->set_anchoredPosition({-279, -541});
  icon->gameObject()->SetActive(true);
  icon->set_localScale({0.8f, 0.8f, 0.8f});
  engine::Tweens::Scale(icon, 1.0f, 0.2f);
  engine::Handle<PlayCtrl> self(this);
  OneShotTimer(500, [self] {
    if (!self || !self->phonoFlyGo) return;
    engine::RectTransform* fly = self->phonoFlyGo.get();
    const engine::Vector2 end{0, 0};
    const engine::Vector2 start = fly->anchoredPosition();
    // The flight ends at x = 0, so an icon already there is not sent off again.
    if (start.x == 0) return;
    const engine::Vector2 center{-29, -426};
    constexpr float kMove = 0.8f;
    engine::Tweens::Scale(fly, 0.8f, kMove);
    engine::Handle<engine::RectTransform> flyH(fly);
    // The value runs from 0 to 0.8 over 0.8 s, so dividing by kMove gives the curve its 0 to 1; at
    // 0.4 s the icon is at t = 0.5. Linear easing keeps that step even.
    engine::Tweens::Float(0, kMove, kMove, [flyH, start, center, end](float v) {
      if (flyH) flyH->set_anchoredPosition(GetBezierPoint(v / kMove, start, center, end));
    })
        ->SetEase(engine::Ease::Linear)
        .SetTarget(fly)
        .OnComplete([self] {
          // The mark is checked again on landing, since the draws may have changed by then.
          if (!self) return;
          if (self->phonoFlyGo) self->phonoFlyGo->gameObject()->SetActive(false);
          self->ShowGantanhao();
        });
  });
}

// Buttons.

void PlayCtrl::TestNext(engine::PointerEventData&) {
  Click_();
  auto& data = PlayerDataManger::Instance();
  // The level has to rise before the build, which reads GameLevel to choose the tiles.
  data.set_GameLevel(data.GameLevel() + 1);
  PlayManage::Instance().SpwanLeve();
}

void PlayCtrl::PauseBtnOnclicke(engine::PointerEventData&) {
  // The lucky spin of a clearing spin triple opens in a moment and would land above the pause
  // screen; pause waits until it has.
  if (Blocked() || PlatformCtrl::Instance().SpinTripleClearing()) return;
  Click_();
  Open(UIFormName::Canvas_Pause);
}

void PlayCtrl::RecallBtnOnclicke(engine::PointerEventData&) {
  if (Blocked()) return;
  Click_();
  PlatformCtrl::Instance().Recall();
  // The returning tile flies under the board for a moment, then the tray is drawn above it again.
  if (!Platform) return;
  Platform->transform()->SetSiblingIndex(1);
  // The handle is copied out of the screen, so the delayed step depends on the tray node alone and
  // not on the screen still being there.
  engine::Handle<engine::GameObject> platform = Platform;
  OneShotTimer(50, [platform] {
    if (platform) platform->transform()->SetSiblingIndex(2);
  });
}

void PlayCtrl::AutoFillBtnOnclicke(engine::PointerEventData&) {
  if (Blocked()) return;
  Click_();
  PlatformCtrl::Instance().AutoFill();
}

void PlayCtrl::RearrangeBtnOnclicke(engine::PointerEventData&) {
  if (Blocked()) return;
  Click_();
  // The count is checked here before the tray is asked; without a rearrange left, the purchase
  // screen opens instead.
  if (PlayerDataManger::Instance().RearrangeNumber() >= 1) {
    // Set before the call so that a ShowTargetBanner that follows from the rearrange already finds
    // it.
    IsRest = true;
    PlatformCtrl::Instance().Rearrange();
    return;
  }
  GetItemCtrl::OpenFor(3);
}

void PlayCtrl::phoneBtnOnclicke(engine::PointerEventData&) {
  if (Blocked()) return;
  SuperDataSdk::DataAPI("click_lottery_entrance");
  Click_();
  Log::Info("抽手机按钮点击");
  // The phone-prize page is not a form: it is cloned from its template outside the form manager.
  if (!PhoneModuieCtrl::Open()) Log::Error("抽手机页面打不开");
}
