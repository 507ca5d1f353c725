/*
 * Runs a help form of four pages, each with its own close button and video player. OnOpen finds
 * the widgets, gives the players their clips, hooks the buttons and selects page 1; ShowPosType
 * lights that page's index mark and has VideoPlay start its player and stop the rest. Every close
 * button ends in closeUI, which on the first close shrinks the panel towards the play screen's
 * pause button and later closes at once.
 */
#include "game/screens/DescriptionUICtrl.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/assets/Texture2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/PlayCtrl.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<DescriptionUICtrl>("DescriptionUICtrl");
  // The help pages are the first template to carry a video player; a fuller registration made
  // elsewhere in the engine is kept.
  if (!r.Find("VideoPlayer")) {
    r.Register<engine::VideoPlayer>("VideoPlayer")
        .Field("isLooping", &engine::VideoPlayer::isLooping)
        .Field("playOnAwake", &engine::VideoPlayer::playOnAwake);
  }
});

constexpr const char* kName = "DescriptionUICtrl";
constexpr const char* kPages = "Bg/ScrollView/Viewport/Content/";

// "RecallBg" with "/Bg/CloseBtn" gives "Bg/ScrollView/Viewport/Content/RecallBg/Bg/CloseBtn".
std::string PagePath(const char* page, const char* rest) { return std::string(kPages) + page + rest; }

// Gives the play screen's controller only while its form is really open. A form that is closing
// counts as absent, so the closing animation never aims at a button about to go.
PlayCtrl* OpenPlay(CUIManager* ui) {
  CUIForm* f = ui ? ui->GetForm(UIFormName::Canvas_Play) : nullptr;
  if (!f || f->IsNeedClose() || f->IsClosed()) return nullptr;
  return f->gameObject()->GetComponent<PlayCtrl>();
}

// The help videos are short picture loops made from the game's own pictures, until the resource
// store carries real clips; a clip already set on a player is kept.
void GiveClip(const engine::Handle<engine::VideoPlayer>& player, std::initializer_list<const char*> pictures) {
  if (!player || player->clip) return;
  auto clip = std::make_shared<engine::VideoClip>();
  clip->frameRate = 2;
  for (const char* path : pictures)
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path); sprite && sprite->texture)
      clip->frames.push_back(sprite->texture);
  if (clip->frames.empty()) return;  // the store has logged the misses; the page stays silent
  clip->name = pictures.size() ? *pictures.begin() : "";
  player->clip = clip;
  // The frames are shown by a RawImage on the player's own object. Without one the clip stays set
  // but no frame handler is installed.
  engine::Handle<engine::RawImage> screen(player->gameObject()->GetComponent<engine::RawImage>());
  if (!screen) return;
  player->onFrame = [screen](const std::shared_ptr<engine::Texture2D>& frame) {
    // The handler lives in the player and may outlast the image, so the handle is tested on each
    // frame.
    if (!screen) return;
    screen->set_texture(frame);
    // A null frame sets alpha to 0, which hides the image instead of leaving a blank white area.
    screen->set_color(engine::Color{1, 1, 1, frame ? 1.f : 0.f});
  };
}

void CloseHelp() {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_DescriptionUI);
}
}  // namespace

void DescriptionUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  ShowPosType(1);
}

void DescriptionUICtrl::Find() {
  engine::Transform* root = transform();
  pos1 = screens::FindAs<engine::GameObject>(root, "Bg/IndexRoot/pos1Bg/pos", kName);
  pos2 = screens::FindAs<engine::GameObject>(root, "Bg/IndexRoot/pos2Bg/pos", kName);
  pos3 = screens::FindAs<engine::GameObject>(root, "Bg/IndexRoot/pos3Bg/pos", kName);
  pos4 = screens::FindAs<engine::GameObject>(root, "Bg/IndexRoot/pos4Bg/pos", kName);
  // The order is the page number: index 0 is page 1. The list copies the handles, so it has to be
  // filled after the four searches.
  PosList = {pos1, pos2, pos3, pos4};

  auto close = [root](const char* page) {
    // The temporary path string lives until the whole call has finished, so c_str() stays valid
    // during the search.
    return screens::FindAs<engine::GameObject>(root, PagePath(page, "/Bg/CloseBtn").c_str(), kName);
  };
  howCloseBtn = close("HowToPlayBg");
  RecallBgBtn = close("RecallBg");
  AutoFillBgBtn = close("AutoFillBg");
  RearrangeBgBtn = close("RearrangeBg");

  auto video = [root](const char* page) {
    return screens::FindAs<engine::VideoPlayer>(root, PagePath(page, "/Bg/watch/pingmi").c_str(), kName);
  };
  howVideoPlayer = video("HowToPlayBg");
  RecallVideoPlayer = video("RecallBg");
  AutoFillVideoPlayer = video("AutoFillBg");
  RearrangeVideoPlayer = video("RearrangeBg");

  // The clips must be set before OnOpen reaches ShowPosType, which starts the first player.
  GiveClip(howVideoPlayer, {"Sprite/tile01_1", "Sprite/tile01_2", "Sprite/tile01_3"});
  // One thing per page: each prop page shows that prop's own picture beside its own sentence.
  GiveClip(RecallVideoPlayer, {"UI/item_6"});
  GiveClip(AutoFillVideoPlayer, {"UI/item_7"});
  GiveClip(RearrangeVideoPlayer, {"UI/item_8"});

  Mask = screens::FindAs<engine::Image>(root, "Mask", kName);
  Bg = screens::FindAs<engine::GameObject>(root, "Bg", kName);
}

void DescriptionUICtrl::HookButtons(bool add) {
  auto hook = [add](const engine::Handle<engine::GameObject>& go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go.get(), fn);
    else UIEventListener::RemoveOnClickListener(go.get(), fn);
  };
  hook(howCloseBtn, UIVoidPointerEvent::Bind(this, &DescriptionUICtrl::howCloseBtnOnclicke));
  hook(RecallBgBtn, UIVoidPointerEvent::Bind(this, &DescriptionUICtrl::RecallBgBtnOnclicke));
  hook(AutoFillBgBtn, UIVoidPointerEvent::Bind(this, &DescriptionUICtrl::AutoFillBgBtnOnclicke));
  hook(RearrangeBgBtn, UIVoidPointerEvent::Bind(this, &DescriptionUICtrl::RearrangeBgBtnOnclicke));
}

void DescriptionUICtrl::AddListener() { HookButtons(true); }

void DescriptionUICtrl::OnClose() {
  BaseUIForm::OnClose();
  HookButtons(false);
}

void DescriptionUICtrl::Show() { ShowPosType(1); }

void DescriptionUICtrl::ShowPosType(int page) {
  // A page outside 1..4 is logged and changes nothing: the current mark and video stay as they
  // are.
  if (page < 1 || page > static_cast<int>(PosList.size())) {
    LOG::Error(std::string(kName) + ": 没有这一页 " + std::to_string(page), false);
    return;
  }
  // Exactly one mark is lit: for page 3 only i = 2 satisfies i + 1 == page.
  for (size_t i = 0; i < PosList.size(); ++i)
    if (PosList[i]) PosList[i]->SetActive(static_cast<int>(i) + 1 == page);
  VideoPlay(page);
}

void DescriptionUICtrl::VideoPlay(int number) {
  if (number < 1 || number > 4) return;
  // The order must match PosList, or a page would light one mark and play another page's video.
  // Pointers refer to the member handles without copying them.
  const std::array<engine::Handle<engine::VideoPlayer>*, 4> players = {&howVideoPlayer, &RecallVideoPlayer,
                                                                       &AutoFillVideoPlayer, &RearrangeVideoPlayer};
  for (int i = 0; i < 4; ++i) {
    engine::Handle<engine::VideoPlayer>& p = *players[static_cast<size_t>(i)];
    // A page without a player is passed over, but the others are still stopped.
    if (!p) continue;
    if (i + 1 == number) p->Play();
    else p->Stop();
  }
}

// The stored guide key tells the first close from later ones: it reads 0 until this method has
// once run to the animated branch. A second tap during the shrink therefore takes the short way
// and closes immediately.
void DescriptionUICtrl::closeUI() {
  if (engine::Preferences::GetInt(kGuideKey) != 0) {
    CloseHelp();
    return;
  }
  // Written before the animation starts, so the help counts as seen even if the form goes away
  // halfway.
  engine::Preferences::SetInt(kGuideKey, 1);
  // Makes the mask transparent so the play screen shows through while the panel shrinks.
  if (Mask) Mask->set_color(engine::Color{0, 0, 0, 0});
  PlayCtrl* play = OpenPlay(CUIManager::Instance());
  // Without an open play screen, its pause button or the panel there is nothing to animate; the
  // form closes directly and no click_newplayer event is sent.
  if (!play || !play->PauseBtn || !Bg) {
    CloseHelp();
    return;
  }
  engine::Transform* panel = Bg->transform();
  // Scale and move run side by side for the same time, so the panel vanishes as it reaches the
  // button. Only the move carries the completion, which keeps the event and the close to one call.
  engine::Tweens::Scale(panel, engine::Vector3{0, 0, 0}, kShrinkSeconds);
  // The move is bound to the panel: if the help goes some other way meanwhile, nothing is sent.
  engine::Tweens::Move(panel, play->PauseBtn->transform()->position(), kShrinkSeconds)->OnComplete([] {
    SuperDataSdk::DataAPI(ToString(APIstatEvent::click_newplayer));
    CloseHelp();
  });
}

// The four page buttons share this path, so whichever page is closed first marks the guide as
// seen.
void DescriptionUICtrl::CloseClicked() {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  closeUI();
}

void DescriptionUICtrl::howCloseBtnOnclicke(engine::PointerEventData&) { CloseClicked(); }
void DescriptionUICtrl::RecallBgBtnOnclicke(engine::PointerEventData&) { CloseClicked(); }
void DescriptionUICtrl::AutoFillBgBtnOnclicke(engine::PointerEventData&) { CloseClicked(); }
void DescriptionUICtrl::RearrangeBgBtnOnclicke(engine::PointerEventData&) { CloseClicked(); }
