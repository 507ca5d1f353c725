/*
 * Nodes are held through handles that are filled on opening and become empty when the node is
 * destroyed, so later code tests them instead of trusting a pointer. Opening hooks the handlers
 * and starts the clock, and closing or destroying undoes both through the private members. Public
 * operations may be called while the screen is open; those that need a missing node skip that part
 * of their work.
 */
#pragma once
// The play screen: builds the level when it opens, runs the level clock and its stars, shows the
// level, prop counts and gold, routes the buttons to the props, pause, purchase and phone-prize
// screens, and offers the operations the board, tray and other screens call on it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"
#include "game/BaseUIForm.h"
#include "game/rules/LevelTimer.h"

class PlayCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::Text> LevelText;
  engine::Handle<engine::GameObject> NextBtn;
  engine::Handle<engine::Image> TimePross;
  // RecoveryTime, hadGoTime and hadTimeFinish of the level clock.
  rules::LevelTimer Timer;
  engine::Handle<engine::GameObject> RecallBtn;
  engine::Handle<engine::GameObject> AutoFillBtn;
  engine::Handle<engine::GameObject> RearrangeBtn;
  engine::Handle<engine::Text> RecallNumber;
  engine::Handle<engine::Text> AutoFillNumber;
  engine::Handle<engine::Text> RearrangeNumber;
  // Star3 stays lit longest: it needs a rating of 1, Star2 needs 2 and Star1 needs 3.
  engine::Handle<engine::GameObject> Star1, Star2, Star3;
  engine::Handle<engine::GameObject> taskItemRoot;
  engine::Handle<engine::GameObject> phoneBtn;
  engine::Handle<engine::RectTransform> phonoFlyGo;
  engine::Handle<engine::GameObject> GoldPerent;
  engine::Handle<engine::Text> GoldRootText;
  engine::Handle<engine::RectTransform> TopBgRect;
  engine::Handle<engine::GameObject> RecallAdd, AutoAdd, RearrangeAdd;
  engine::Handle<engine::GameObject> gantanhao;
  engine::Handle<engine::GameObject> Platform;
  engine::Handle<engine::Image> BgImag;
  engine::Handle<engine::GameObject> tipRoot;
  // Passed on to PlayerDataManger when the screen opens; PlayManage clears leftover butterflies
  // beneath it.
  engine::Handle<engine::GameObject> ButterFlyTargPos;
  engine::Handle<engine::GameObject> GuideRoot;
  engine::Handle<engine::GameObject> GuidMovePos;
  engine::Handle<engine::GameObject> GuidBtn;
  engine::Handle<engine::GameObject> TopRoot;
  // Set by the rearrange button and used up by the next ShowTargetBanner.
  bool IsRest = false;
  engine::Handle<engine::GameObject> PauseBtn;
  // Id of the running clock timer, 0 when there is none.
  int TimerIndex = 0;

  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;

  void AddTime(int seconds);
  void TopBgRectMove();
  void SpwanTopTask();
  void FirstGuide();
  void ShowRateDialog();
  void ShowBg();
  void phonoFly();
  void ShowGantanhao();
  // Static because the flight's update step calls it without holding the screen.
  static engine::Vector2 GetBezierPoint(float t, engine::Vector2 start, engine::Vector2 center, engine::Vector2 end);
  static std::string GetMMSSString(int seconds);

  // Starts the clock from full, replacing a running one.
  void CheckCountdown();
  void Countdown();
  void TimeFinish();
  void ShowStarType(float value);
  void ShowTargetBanner();

  // Event handlers.
  void ShowLevel(Notification& n);
  // These handlers read the current values from PlayerDataManger and not from the notification, so
  // an empty one will do.
  void RecallChange(Notification& n);
  void AutoFillChange(Notification& n);
  void RearrangeChange(Notification& n);
  void GoldNumberChange(Notification& n);
  void PlayReset(Notification& n);
  void CheckAllTaskComplete(Notification& n);
  void ThemeItemSelectedNumChange(Notification& n);
  void ChackNewThemeLocke(Notification& n);

  // Button handlers.
  void TestNext(engine::PointerEventData& e);
  void PauseBtnOnclicke(engine::PointerEventData& e);
  void RecallBtnOnclicke(engine::PointerEventData& e);
  void AutoFillBtnOnclicke(engine::PointerEventData& e);
  void RearrangeBtnOnclicke(engine::PointerEventData& e);
  void phoneBtnOnclicke(engine::PointerEventData& e);
  void GuidBtnOn(engine::PointerEventData& e);

 private:
  void Find();
  void Hook(bool on);
  void Show();
  void ShowCount(engine::Text* label, engine::GameObject* add, int count);
  void RemoveCountdown();
  // True while the listeners are attached; Hook compares against it to keep adding and removing in
  // pairs.
  bool hooked_ = false;
};
