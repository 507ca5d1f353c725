#pragma once
// The result pop-up after a wheel spin or a task claim: the fragments won with their picture, or
// the empty-draw panel. Any of its buttons hands back to the page and closes it.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhoneModuieCtrl;

class PhoneRewardCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kOpenClip = "Musice/card";

  // Opens the pop-up on the pop-up layer for a reward of `RewardType` (1 phone, 2 gift, else none).
  static PhoneRewardCtrl* Open(PhoneModuieCtrl* page, int RewardType, int gitnumber);

  void Init(PhoneModuieCtrl* page, int RewardType, int gitnumber);
  void ButtonOnclicke(engine::PointerEventData& e);
  void ShowRewardType() {}

  // What the event's reward pop-ups share: the opening sound, played on the page's object at the
  // event's volume, and the reward picture at its own size.
  static void PlayOpenSound(PhoneModuieCtrl* page, engine::Handle<engine::AudioSource>& source,
                            std::shared_ptr<engine::AudioClip>& clip);
  static void ShowPicture(engine::Image* image, const char* sprite);

  engine::Handle<engine::Text> TiltText;
  engine::Handle<engine::Text> libaoText;
  engine::Handle<engine::Text> tip;
  engine::Handle<engine::Image> rewardType;
  engine::Handle<engine::GameObject> Bg;
  engine::Handle<engine::GameObject> XieBg;
  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  // The result of a wheel spin, whose closing unlocks the wheel; a task claim's result must not,
  // or a spin still running could be spun again or its page closed.
  bool wheelResult = false;
  engine::Handle<engine::GameObject> YesButton;
  engine::Handle<engine::GameObject> CloseBtne;
  engine::Handle<engine::GameObject> XiexieBtn;
  engine::Handle<engine::AudioSource> myAudioSource;
  std::shared_ptr<engine::AudioClip> myAudioClip;
};
