/*
 * Shows one result and hands control back to the page when a button is tapped. Open creates the
 * pop-up, and Init binds its parts, picks the panel and plays the sound. Open leaves wheelResult
 * false, so a caller showing a wheel spin has to set it on the returned object before the player
 * taps. Init clears phoneUiFirst in PhoneModuieData and the button handler sets it again.
 * PhoneSignCtrl borrows the static sound and picture helpers.
 */
#include "rewards/phone/PhoneRewardCtrl.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "uiframework/ScreenFind.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleLogic.h"
#include "rewards/phone/UIBase.h"
#include "rewards/phone/UIPathName.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PhoneRewardCtrl>("PhoneRewardCtrl");
});
constexpr const char* kName = "PhoneRewardCtrl";
}  // namespace

PhoneRewardCtrl* PhoneRewardCtrl::Open(PhoneModuieCtrl* page, int kind, int count) {
  engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneReward, nullptr, UIPathName::PhoneUIModleLayOut);
  PhoneRewardCtrl* pop = go ? go->GetComponent<PhoneRewardCtrl>() : nullptr;
  if (pop) pop->Init(page, kind, count);
  return pop;
}

void PhoneRewardCtrl::Init(PhoneModuieCtrl* page, int kind, int count) {
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  engine::Transform* root = transform();
  TiltText = screens::FindAs<engine::Text>(root, "Bg/title/Text", kName);
  libaoText = screens::FindAs<engine::Text>(root, "Bg/libaoText", kName);
  tip = screens::FindAs<engine::Text>(root, "Bg/tip", kName);
  rewardType = screens::FindAs<engine::Image>(root, "Bg/rewardType", kName);
  Bg = screens::FindAs<engine::GameObject>(root, "Bg", kName);
  XieBg = screens::FindAs<engine::GameObject>(root, "XieBg", kName);
  YesButton = screens::FindAs<engine::GameObject>(root, "Bg/Btn", kName);
  CloseBtne = screens::FindAs<engine::GameObject>(root, "XieBg/CloseBtn", kName);
  XiexieBtn = screens::FindAs<engine::GameObject>(root, "XieBg/Okbtn", kName);
  // The three buttons share one handler, so both panels close the same way; a button missing from
  // the template is skipped.
  for (auto* b : {YesButton.get(), CloseBtne.get(), XiexieBtn.get()})
    if (b) UIEventListener::AddOnClickListener(b, UIVoidPointerEvent::Bind(this, &PhoneRewardCtrl::ButtonOnclicke));
  if (Bg) Bg->SetActive(true);
  if (XieBg) XieBg->SetActive(false);
  // Without its main text the pop-up stays on the Bg panel, plays no sound and leaves phoneUiFirst
  // as it was.
  if (!libaoText) return;

  const std::string amount = "x" + std::to_string(count);
  if (kind == 2) {
    libaoText->set_text(PhoneTextWith("phone_spin_pop_Air", amount));
    ShowPicture(rewardType.get(), "UI/pian5");
  } else if (kind == 1) {
    libaoText->set_text(PhoneTextWith("phone_spin_pop_iphone", amount));
    ShowPicture(rewardType.get(), "UI/pianGet");
  } else {
    if (Bg) Bg->SetActive(false);
    if (XieBg) XieBg->SetActive(true);
    libaoText->set_text(ResManager::GetTextById("phone_spin_nobody"));
  }
  PhoneModuieData::Instance().phoneUiFirst = false;
  PlayOpenSound(page, myAudioSource, myAudioClip);
}

void PhoneRewardCtrl::PlayOpenSound(PhoneModuieCtrl* page, engine::Handle<engine::AudioSource>& source,
                                    std::shared_ptr<engine::AudioClip>& clip) {
  // The source sits on the page's object, so closing the pop-up does not take the sound with it.
  // Source and clip are the caller's own: filled on first use and reused after that. With neither
  // a source nor a page nothing plays.
  if (!source && page) source = page->gameObject()->AddComponent<engine::AudioSource>();
  if (!clip) clip = engine::ResourceStore::Get().LoadAudioClip(kOpenClip);
  if (!source || !clip) return;
  source->set_volume(PhoneModuieData::Instance().phoneMusicVolume);
  source->PlayOneShot(clip);
}

void PhoneRewardCtrl::ShowPicture(engine::Image* image, const char* sprite) {
  auto picture = engine::ResourceStore::Get().LoadSprite(sprite);
  // A picture that fails to load leaves the image as it was. The sprite is set before
  // SetNativeSize, which takes its size from it.
  if (!image || !picture) return;
  image->set_sprite(picture);
  image->SetNativeSize();
}

void PhoneRewardCtrl::ButtonOnclicke(engine::PointerEventData&) {
  if (!UIBase::ClickPasses()) return;
  // The page may be gone by now; the pop-up still closes then. A wheel result goes through the
  // page's own callback, any other only has the prize panels redrawn from the saved counters.
  if (PhoneModuieCtrl* page = phoneModuieCtrl.get()) {
    if (wheelResult)
      page->StarButtonCallBacke();
    else if (page->phoneModuleLogic)
      page->phoneModuleLogic->showArewdJindu();
  }
  UIBase::Instance().CloseUIFrome(gameObject());
  PhoneModuieData::Instance().phoneUiFirst = true;
}
