#pragma once
// The how-to-play pages: how to play and the three props, each with its short video. The first
// time a new player closes it on the play screen it shrinks into the pause button, so they know
// where the help lives from then on.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/BaseUIForm.h"

class DescriptionUICtrl : public BaseUIForm {
 public:
  std::vector<engine::Handle<engine::GameObject>> PosList;
  engine::Handle<engine::GameObject> pos1, pos2, pos3, pos4;
  engine::Handle<engine::GameObject> howCloseBtn, RecallBgBtn, AutoFillBgBtn, RearrangeBgBtn;
  engine::Handle<engine::VideoPlayer> howVideoPlayer, RecallVideoPlayer, AutoFillVideoPlayer, RearrangeVideoPlayer;
  engine::Handle<engine::Image> Mask;
  engine::Handle<engine::GameObject> Bg;

  DescriptionUICtrl() { PosList.clear(); }

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();
  void ShowPosType(int page);
  void VideoPlay(int number);
  void closeUI();

  void howCloseBtnOnclicke(engine::PointerEventData& eventData);
  void RecallBgBtnOnclicke(engine::PointerEventData& eventData);
  void AutoFillBgBtnOnclicke(engine::PointerEventData& eventData);
  void RearrangeBgBtnOnclicke(engine::PointerEventData& eventData);

  static constexpr const char* kGuideKey = "yinDao1";
  static constexpr float kShrinkSeconds = 0.5f;

 private:
  void HookButtons(bool add);
  void CloseClicked();
};
