/*
 * Pays the sign-in row that PhoneModuleLogic::PhoneSign stored in PhoneModuieData before opening
 * this pop-up. Init binds the parts and draws the row; a tap runs UserRewardRecordLocal, which
 * adds the fragments and ends in Success, and Success closes the pop-up, counts the day and tells
 * the page. The server road ends in the same Success, reached through TimeOut on an answer as well
 * as on a real time-out. HadSignDay does not include the day being signed until Success, so the
 * title adds 1.
 */
#include "rewards/phone/PhoneSignCtrl.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "rewards/PlayerLink.h"
#include "uiframework/ScreenFind.h"
#include "framework/LoomUtil.h"
#include "rewards/GameHttpNet.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/RewardReplyRoad.h"
#include "rewards/TimeOutDealwith.h"
#include "rewards/RewardConfigDTO.h"
#include "framework/SavedCount.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleVew.h"
#include "rewards/phone/PhoneRewardCtrl.h"
#include "rewards/phone/UIBase.h"
#include "assetsystem/ResManager.h"
#include "uiframework/UIEventListener.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PhoneSignCtrl>("PhoneSignCtrl"); });
constexpr const char* kName = "PhoneSignCtrl";
}  // namespace

void PhoneSignCtrl::Init(PhoneModuieCtrl* page) {
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  engine::Transform* root = transform();
  TiltText = screens::FindAs<engine::Text>(root, "Bg/title/Text", kName);
  libaoText = screens::FindAs<engine::Text>(root, "Bg/libaoText", kName);
  tip = screens::FindAs<engine::Text>(root, "Bg/tip", kName);
  rewardType = screens::FindAs<engine::Image>(root, "Bg/rewardType", kName);
  YesButton = screens::FindAs<engine::GameObject>(root, "Bg/Btn", kName);
  if (YesButton)
    UIEventListener::AddOnClickListener(YesButton.get(), UIVoidPointerEvent::Bind(this, &PhoneSignCtrl::ButtonOnclicke));
  ShowRewardType();
  PhoneModuieData::Instance().phoneUiFirst = false;
}

void PhoneSignCtrl::ShowRewardType() {
  PhoneRewardCtrl::PlayOpenSound(phoneModuieCtrl.get(), myAudioSource, myAudioClip);
  const auto& r = PhoneModuieData::Instance().PhoneSignRewardConfigDTO;
  if (TiltText)
    TiltText->set_text(PhoneTextWith("phone_checkin_pop", std::to_string(SavedCount::Plus(Preferences::GetInt(KeyNameSaverData::HadSignDay), 1))));
  if (tip) tip->set_text(ResManager::GetTextById("phone_checkin_pop_tips"));
  // One kind of fragment is shown: a row with 2 gift and 5 phone fragments reads x2 with the gift
  // picture. With neither, the template's text and picture stay.
  if (!r || !libaoText) return;
  // Gift fragments come first here, unlike on the wheel.
  if (r->giftFragment >= 1) {
    libaoText->set_text(PhoneTextWith("phone_checkin_pop_airpod", "x" + std::to_string(r->giftFragment)));
    PhoneRewardCtrl::ShowPicture(rewardType.get(), "UI/pian5");
  } else if (r->phoneFragment >= 1) {
    libaoText->set_text(PhoneTextWith("phone_checkin_pop_iphone", "x" + std::to_string(r->phoneFragment)));
    PhoneRewardCtrl::ShowPicture(rewardType.get(), "UI/pianGet");
  }
}

void PhoneSignCtrl::ButtonOnclicke(engine::PointerEventData&) {
  // The pop-up goes at the end of the frame; a second tap before then must not pay again.
  if (signed_) return;
  signed_ = true;
  // Fragments, the row's limits and the day count land together: a kill between them would pay
  // the day again or lose it.
  Preferences::Together([this] { UserRewardRecordLocal(); });
}

void PhoneSignCtrl::UserRewardRecordLocal() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  // The local copy of the shared pointer keeps the row alive through the payment even if the
  // shared field is replaced meanwhile. Both amounts are added, not just the one the pop-up named.
  if (const auto r = data.PhoneSignRewardConfigDTO) {
    data.set_AllgiftFragment(SavedCount::Plus(data.AllgiftFragment(), r->giftFragment));
    data.set_AllphoneFragment(SavedCount::Plus(data.AllphoneFragment(), r->phoneFragment));
    LoadConigDataMrg().GetRewardSucess(*r);
  }
  Success();
}

// Nothing here stops a repeat, which would count another day. The callers do: signed_ on the local
// road, UserRewardRecordTimeOut on the server road.
void PhoneSignCtrl::Success() {
  UIBase::Instance().CloseUIFrome(gameObject());
  // Both values are saved before PhoneSignCallBacke, so whatever the page reads from there already
  // includes this day.
  Preferences::SetInt(KeyNameSaverData::ToDayHadSign, 1);
  Preferences::SetInt(KeyNameSaverData::HadSignDay, SavedCount::Plus(Preferences::GetInt(KeyNameSaverData::HadSignDay), 1));
  if (phoneModuieCtrl && phoneModuieCtrl->phoneModuleVew) phoneModuieCtrl->phoneModuleVew->ShowStartButtonText();
  PhoneModuieData::Instance().phoneUiFirst = true;
  if (phoneModuieCtrl) phoneModuieCtrl->PhoneSignCallBacke();
}

void PhoneSignCtrl::UserRewardRecordServer() {
  // The flag is true while a report waits for its answer.
  if (UserRewardRecordTimeOut) return;
  UserRewardRecordTimeOut = true;
  const int report = ++reportSequence_;
  const engine::Handle<PhoneSignCtrl> self(this);
  TimeOutDealwith().TimeDealWith(this, [self, report] {
    // If report 1 was answered and report 2 is waiting, the first timer finds 1 against 2 and does
    // nothing. The handle covers a pop-up destroyed before the timer fires.
    if (self && self->reportSequence_ == report) self->TimeOut();
  }, RewardReplyRoad::kTimeOutMs);
  PlayerLink::Get().SetNowUseRewardConfigDTO(PhoneModuieData::Instance().PhoneSignRewardConfigDTO);
  GameHttpNet::Instance().UserRewardRecord([self](const std::any& reply) {
    if (self) self->userRewardRecordFormCallback(reply);
  });
}

void PhoneSignCtrl::userRewardRecordFormCallback(const std::any& arg) {
  const std::string text = RewardReplyRoad::ReplyText(arg);
  if (RewardReplyRoad::IsError(text)) {
    TimeOut();
    return;
  }
  const engine::Handle<PhoneSignCtrl> self(this);
  // The text is copied into the task, because the task runs later and must not depend on the reply
  // object.
  LoomUtil::QueueOnMainThread([self, text](const std::any&) {
    if (!self) return;
    UserRewardRecordSuccessDTO record;
    // NoIdList leaves the report waiting for its time-out; any other outcome ends it now.
    if (RewardReplyRoad::Apply(text, record) == RewardReplyRoad::Outcome::NoIdList) return;
    self->TimeOut();
  }, std::any());
}

void PhoneSignCtrl::TimeOut() {
  // Whichever of answer and timer comes first clears the flag and reaches Success; the later one
  // returns here.
  if (!UserRewardRecordTimeOut) return;
  UserRewardRecordTimeOut = false;
  Success();
}
