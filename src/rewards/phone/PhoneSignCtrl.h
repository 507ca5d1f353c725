#pragma once
// The daily sign-in pop-up: the day being signed and the fragments of its row; its one button
// pays them and closes it. A second tap while it is still closing pays nothing.
#include <any>
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhoneModuieCtrl;

class PhoneSignCtrl : public engine::MonoBehaviour {
 public:
  void Init(PhoneModuieCtrl* page);
  void ShowRewardType();
  void ButtonOnclicke(engine::PointerEventData& e);
  void UserRewardRecordLocal();
  void Success();

  // The road through the reward-report server, taken instead of UserRewardRecordLocal only when
  // rewards are not kept on the device (never in the shipped game); a report already waiting
  // for its reply makes the tap do nothing.
  void UserRewardRecordServer();
  void userRewardRecordFormCallback(const std::any& arg);
  void TimeOut();

  engine::Handle<engine::Text> TiltText;
  engine::Handle<engine::Text> libaoText;
  engine::Handle<engine::Text> tip;
  engine::Handle<engine::Image> rewardType;
  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  engine::Handle<engine::GameObject> YesButton;
  bool UserRewardRecordTimeOut = false;
  engine::Handle<engine::AudioSource> myAudioSource;
  std::shared_ptr<engine::AudioClip> myAudioClip;
  bool signed_ = false;

 private:
  // Counts the reports, so the time-out of an answered report cannot end a later one.
  int reportSequence_ = 0;
};
