/*
 * Fills a progress bar and a percentage label over moveTime seconds, then hands over to the game.
 * The progress is a timed animation and does not measure real loading. Opening the form starts
 * both runs, and the end of the bar's run calls Finish, which closes the form, starts the music
 * and picks the next screen.
 */
#include "game/screens/LoadingCtrl.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/AudioManager.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  // Registering the field by name lets moveTime be set from outside the code; 3 is only the
  // default.
  r.Register<LoadingCtrl>("LoadingCtrl").Field("moveTime", &LoadingCtrl::moveTime);
});

}  // namespace

void LoadingCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  Show();
}

void LoadingCtrl::OnClose() { BaseUIForm::OnClose(); }

void LoadingCtrl::Find() {
  prossImage = screens::FindAs<engine::RectTransform>(transform(), "Bg/prossBg/Mask/pross", "LoadingCtrl");
  ProssText = screens::FindAs<engine::Text>(transform(), "Bg/Text", "LoadingCtrl");
}

void LoadingCtrl::Show() {
  SuperDataSdk::DataAPI(ToString(APIstatEvent::show_gameloading_page));
  ProssDoing();
}

void LoadingCtrl::ProssDoing() {
  // Puts the bar at its empty position, x = -250, before the run moves it to 237.
  if (engine::RectTransform* fill = prossImage.get()) fill->set_anchoredPosition({kFillStart, 0});
  engine::Handle<engine::RectTransform> fill = prossImage;
  engine::Handle<LoadingCtrl> self(this);
  // Both runs are bound to the screen, so a screen torn down early never calls Finish.
  engine::Tweens::Float(kFillStart, kFillEnd, moveTime,
                        [fill](float x) {
                          if (engine::RectTransform* r = fill.get()) r->set_anchoredPosition({x, 0});
                        })
      ->SetTarget(this)
      .OnComplete([self] {
        if (LoadingCtrl* me = self.get()) me->Finish();
      });
  engine::Handle<engine::Text> label = ProssText;
  // Uses the same duration as the bar so both end together. It has no completion handler, as a
  // second one would call Finish twice.
  engine::Tweens::Int(0, 100, moveTime, [label](int percent) {
    if (engine::Text* t = label.get()) t->set_text(std::to_string(percent) + "%");
  })->SetTarget(this);
}

void LoadingCtrl::Finish() {
  CUIManager* ui = CUIManager::Instance();
  if (ui) ui->CloseForm(UIFormName::Canvas_Loading);
  AudioManager::Instance().PlayBGM(engine::Resources::Load<engine::AudioClip>(kMusicClip), 1);
  // The music starts even without a UI manager; only the choice of screen needs one.
  if (!ui) return;
  // A stored 0 marks the first start. Writing 1 sends later starts to the home screen.
  if (engine::Preferences::GetInt(FirstEndGameShowPlay) == 0) {
    ui->OpenForm(UIFormName::Canvas_Play, false, true, false);
    engine::Preferences::SetInt(FirstEndGameShowPlay, 1);
  } else {
    ui->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  }
}
