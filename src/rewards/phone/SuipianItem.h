#pragma once
// One level-task row of the page: it pays a task row of the reward configuration once, when the
// player's level has reached its target.
#include <any>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhoneModuieCtrl;

class SuipianItem : public engine::MonoBehaviour {
 public:
  struct Task {
    int target;
    const char* flag;
    const char* event;  // nullptr: the row cannot be claimed
    const char* amount;
  };
  // The task of a row index; indexes past the table take the third row's.
  static Task TaskOf(int index);

  ~SuipianItem() override;
  void Init(PhoneModuieCtrl* page, int index);
  void ShowText();
  void BtnOnclicke(engine::PointerEventData& e);
  void GetReward();
  void UserRewardRecordLocal();
  void Success();

  // The reply of a reward report for this row and its time-out. Nothing sends such a report (the
  // shipped game records on the device), but a reply that comes is handled in full.
  void userRewardRecordFormCallback(const std::any& arg);
  void TimeOut();

  int index = 0;
  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  engine::Handle<engine::GameObject> Btn;
  engine::Handle<engine::Image> BtnSprite;
  engine::Handle<engine::GameObject> hadBtn;
  int Leve = 0;
  bool UserRewardRecordTimeOut = false;
  engine::Handle<engine::Text> TitleText1;
  engine::Handle<engine::Text> TitleText2;
  int Tast1Tag = 20;
  int Tast2Tag = 50;
  int Tast3Tag = 100;
  int Tast4Tag = 35;
};
