#pragma once
// The loading screen: a three-second progress bar, then the music starts and the player goes
// straight into play on the very first start of the app, to the home screen on every later one.
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class LoadingCtrl : public BaseUIForm {
 public:
  LoadingCtrl() = default;

  engine::Handle<engine::RectTransform> prossImage;
  float moveTime = 3;
  engine::Handle<engine::Text> ProssText;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListenner() {}
  void Show();
  void ProssDoing();
  void Finish();

  static constexpr float kFillStart = -250;
  static constexpr float kFillEnd = 237;
  // 0 until the loading screen has once sent the player straight to play.
  static constexpr const char* FirstEndGameShowPlay = "FirstEndGameShowPlay";
  static constexpr const char* kMusicClip = "music/bgm";
};
