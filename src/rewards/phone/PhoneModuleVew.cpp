/*
 * Draws the page's texts and runs the spin button through three states: chances left,
 * advertisements still to watch, and a countdown once both are used up. The constructor already
 * draws, so handles the page has not filled by then stay blank. ShowStartButtonText reads the
 * saved counters afresh on each call and starts Timing in the third state; when the countdown
 * ends, Timing clears the advertisement count and calls ShowStartButtonText again. TimeIndex holds
 * the running timer, which the destructor removes.
 */
#include "rewards/phone/PhoneModuleVew.h"

#include <ctime>
#include <map>

#include "assetsystem/ResManager.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/tween/Tween.h"
#include "framework/CTimerManager.h"
#include "framework/LOG.h"
#include "rewards/SuperSdk.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

namespace {
void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (t) t->set_text(s);
}
void Place(engine::Component* c, engine::Vector2 at) {
  if (auto* r = c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr) r->set_anchoredPosition(at);
}
// The comparison is exact, so the spelling here must stay the one PhoneModuieData::language
// carries, as in the table of TitlePicture.
bool ShiftedLanguage() {
  const std::string& l = PhoneModuieData::Instance().language;
  return l == "Indonasia" || l == "Russian";
}
}  // namespace

PhoneModuleVew::PhoneModuleVew(PhoneModuieCtrl& page) : phoneModuieCtrl(page) { ShowText(); }

PhoneModuleVew::~PhoneModuleVew() { Clean(); }

void PhoneModuleVew::ShowText() {
  PhoneModuieCtrl& p = phoneModuieCtrl;
  SetText(p.MyArewdText, ResManager::GetTextById("phone_mygift"));
  SetText(p.Arewd1Text, ResManager::GetTextById("phone_mygift_iphone"));
  SetText(p.Arewd2Text, ResManager::GetTextById("phone_mygift_air"));
  SetText(p.MoreTitleText, ResManager::GetTextById("phone_getchance"));
  SetText(p.SuipianTitleText, ResManager::GetTextById("phone_getpieces"));
  SetText(p.qiandaoTitleText, ResManager::GetTextById("phone_checkin"));
  SetText(p.guizeBgTitleText, ResManager::GetTextById("phone_rule"));
  ShowStartButtonText();
  ShowMyArewdText();
  RTitleShow();
}

void PhoneModuleVew::ShowStartButtonText() {
  PhoneModuieCtrl& p = phoneModuieCtrl;
  engine::GameObject* button = p.StartButton.get();
  auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  auto& store = engine::ResourceStore::Get();
  if (image) image->set_sprite(store.LoadSprite("UI/spin2"));
  if (p.timeGo) p.timeGo->gameObject()->SetActive(false);
  const int c = PhoneModuieData::Instance().AllLotteryNumber();
  // The pulse started by an earlier refresh loops without end, so it is stopped and the scale put
  // back to 1 first. Otherwise pulses would pile up, or the button would keep whatever size it had
  // when the chances ran out.
  if (button) {
    engine::Tweens::KillTarget(button);
    button->transform()->set_localScale({1, 1, 1});
  }
  const bool shifted = ShiftedLanguage();
  if (c > 0) {
    if (button)
      engine::Tweens::Scale(button->transform(), 0.8f, 1.2f)
          ->SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::OutQuad)
          .SetTarget(button);
    SetText(p.StartButtonText, PhoneTextWith("phone_task_chance_tips", "<color=#FDF634>x" + std::to_string(c) + "</color>"));
    SetText(p.SpinText, ResManager::GetTextById("phone_spin_run_button"));
    Place(p.SpinText.get(), shifted ? engine::Vector2{0, 0} : engine::Vector2{0, 24});
    if (p.StartButtonWath) {
      p.StartButtonWath->gameObject()->SetActive(false);
      if (shifted) Place(p.StartButtonWath.get(), {0, 29});
    }
    return;
  }
  // Reached only with no chances left. After 1 advertisement the label reads (1/N), N being
  // ShowAdsMaxNumber; from N on the label is emptied and the clock takes its place.
  const int a = Preferences::GetInt(KeyNameSaverData::Had_WathTV_All);
  if (a < KeyNameSaverData::ShowAdsMaxNumber) {
    SetText(p.StartButtonText, engine::Format("({0}/{1})", a, KeyNameSaverData::ShowAdsMaxNumber));
  } else {
    if (image) image->set_sprite(store.LoadSprite("UI/spin"));
    SetText(p.StartButtonText, "");
    if (p.timeGo) p.timeGo->gameObject()->SetActive(true);
    Timing();
  }
  Place(p.SpinText.get(), shifted ? engine::Vector2{0, 0} : engine::Vector2{26, 24});
  if (p.StartButtonWath) {
    Place(p.StartButtonWath.get(), shifted ? engine::Vector2{0, 29} : engine::Vector2{-62, 24});
    p.StartButtonWath->gameObject()->SetActive(true);
  }
}

void PhoneModuleVew::ShowMyArewdText() {
  auto label = [](const char* key) {
    // Both 0 and 1 read as not yet redeemed: ShowPrize sets 1 as soon as enough pieces are held,
    // which alone must not change the label.
    const int state = Preferences::GetInt(key);
    return ResManager::GetTextById(state != 0 && state != 1 ? "phone_mygift_redeemed" : "phone_mygift_redeem");
  };
  SetText(phoneModuieCtrl.Arewd1BtnText, label(KeyNameSaverData::Arewd1Btn_CanOpen));
  SetText(phoneModuieCtrl.Arewd1Btn2Text, label(KeyNameSaverData::Arewd2Btn_CanOpen));
}

std::string PhoneModuleVew::TitlePicture(const std::string& language) {
  static const std::map<std::string, std::string> pictures = {
      {"Chinese", "Chinese"},         {"English", "English"},   {"Thailand", "Thailand"},
      {"Hindi", "Hindi"},             {"Indonasia", "Indonesia"}, {"Portugunese", "Portugunese"},
      {"Russian", "English"},         {"Chinese_tw", "Chinese"}, {"Japanese", "Japanese"},
      {"Korean", "Korean"},           {"Arabic", "Arabic"},
  };
  // Some languages borrow a picture: Russian and any language absent from the table get the
  // English one, Chinese_tw the Chinese one.
  auto it = pictures.find(language);
  return "Phone/UI/Texture/" + (it == pictures.end() ? std::string("English") : it->second);
}

void PhoneModuleVew::RTitleShow() {
  engine::Image* title = phoneModuieCtrl.RTitle.get();
  if (!title) return;
  title->set_sprite(engine::ResourceStore::Get().LoadSprite(TitlePicture(PhoneModuieData::Instance().language)));
  title->SetNativeSize();
}

// Hours do not wrap, so a full day gives 24:00:00; 3661 gives 01:01:01. Negative input is shown as
// zero.
std::string PhoneModuleVew::GetMMSSString(int second) {
  if (second < 0) return "00:00:00";
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", second / 3600, second / 60 % 60, second % 60);
}

// A local time of 01:02:03 gives 3723. A time that localtime_r cannot convert gives 0, which makes
// Timing count down a whole day.
int PhoneModuleVew::LocalSecondsOfDay(int64_t unixMs) {
  const std::time_t t = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void PhoneModuleVew::Timing() {
  // One countdown at a time: a refresh while one runs starts it again from the clock.
  Clean();
  AllTime = kDay;
  // The network clock is read once here, and each one-second tick then adds 1. Started at
  // 23:59:50, HadGoTime is 86390 and the label 00:00:10; the tenth tick reaches kDay and ends the
  // countdown.
  HadGoTime = LocalSecondsOfDay(SuperSdk::GetNetTimeStamp());
  Log::Info("时:" + std::to_string(HadGoTime / 3600) + "分：" + std::to_string(HadGoTime / 60 % 60) + "秒：" +
            std::to_string(HadGoTime % 60));
  SetText(phoneModuieCtrl.timeGo, GetMMSSString(AllTime - HadGoTime));
  CTimerManager* timers = CTimerManager::Instance();
  if (!timers) return;
  engine::Handle<PhoneModuieCtrl> page(&phoneModuieCtrl);
  TimeIndex = timers->AddTimer(1000, -1, CTimerManager::SingleHandler([this, page](int) {
    // The timer repeats without end, so the page handle is tested before any member is touched, in
    // case a tick comes after the page is gone.
    if (!page) return;
    ++HadGoTime;
    if (HadGoTime < AllTime) {
      SetText(phoneModuieCtrl.timeGo, GetMMSSString(AllTime - HadGoTime));
      return;
    }
    Clean();
    // The count must be cleared before the refresh, or ShowStartButtonText could find the
    // advertisements still used up and start another countdown.
    Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, 0);
    ShowStartButtonText();
  }));
}

void PhoneModuleVew::Clean() {
  // TimeIndex 0 stands for no timer, so repeated calls do nothing.
  if (TimeIndex == 0) return;
  if (CTimerManager* timers = CTimerManager::Instance()) timers->RemoveTimer(TimeIndex);
  TimeIndex = 0;
}
