/*
 * Plays the target banner as a chain of tweens, each starting the next from its completion: the
 * panel drops in, the picture pulses, the backing fades, the picture flies to the task bar and the
 * form closes. If the panel, the fade group or the flight target is absent, the chain skips ahead
 * to a later step. The closing step then hands control to the play screen's guide.
 */
#include "game/screens/TargetBanneCtrl.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/PlayCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/rules/ItemTypeRules.h"
#include "uiframework/ScreenFind.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<TargetBanneCtrl>("TargetBanneCtrl"); });

constexpr const char* kName = "TargetBanneCtrl";
}  // namespace

void TargetBanneCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  Show();
}

void TargetBanneCtrl::OnClose() { BaseUIForm::OnClose(); }

void TargetBanneCtrl::Find() {
  engine::Transform* root = transform();
  Bg = screens::FindAs<engine::GameObject>(root, "Bg", kName);
  bg = screens::FindAs<engine::GameObject>(root, "Bg/bg", kName);
  Mask = screens::FindAs<engine::Image>(root, "Mask", kName);
  NumText = screens::FindAs<engine::Text>(root, "Bg/Script/Text", kName);
  spriteGo = screens::FindAs<engine::Transform>(root, "Bg/Script", kName);
}

void TargetBanneCtrl::Show() {
  for (const auto& [kind, tiles] : PlayerDataManger::Instance().TaskTypeItems)
    if (NumText) NumText->set_text(engine::Format("x{0}", rules::TaskCounterTarget(static_cast<int>(tiles.size()))));
  DoMove();
}

void TargetBanneCtrl::DoMove() {
  // Only a RectTransform has an anchored position; a null here covers both a missing panel and a
  // plain transform.
  auto* rect = Bg ? dynamic_cast<engine::RectTransform*>(Bg->transform()) : nullptr;
  if (!rect) {
    FadeAndFly();
    return;
  }
  // The panel starts 2000 units above its resting place at 0, and the OutBack ease carries it
  // slightly past that before it settles.
  rect->set_anchoredPosition({0, 2000});
  engine::Handle<TargetBanneCtrl> self(this);
  engine::Tweens::MoveAnchored(rect, {0, 0}, 0.5f)->SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (!self) return;
    if (!self->spriteGo) {
      self->FadeAndFly();
      return;
    }
    // Growing and shrinking take 0.2 s each, so after the 0.5 s drop the fade begins at about 0.9
    // s.
    engine::Tweens::Scale(self->spriteGo.get(), 1.2f, 0.2f)->OnComplete([self] {
      if (!self || !self->spriteGo) return;
      engine::Tweens::Scale(self->spriteGo.get(), 1.f, 0.2f)->OnComplete([self] {
        if (self) self->FadeAndFly();
      });
    });
  });
}

void TargetBanneCtrl::FadeAndFly() {
  engine::Handle<TargetBanneCtrl> self(this);
  engine::CanvasGroup* group = bg ? bg->GetComponent<engine::CanvasGroup>() : nullptr;
  // Kept as a lambda because it has two callers: the fade's completion, which holds a copy after
  // this method has returned, and the direct call when there is nothing to fade.
  auto fly = [self] {
    if (!self) return;
    auto& data = PlayerDataManger::Instance();
    if (!data.ButterFlyTargPos || !self->spriteGo) {
      self->Finish();
      return;
    }
    // Shrinking and moving both last 0.5 s, so the move's completion alone can stand for the end
    // of both.
    engine::Tweens::Scale(self->spriteGo.get(), 0.6f, 0.5f);
    engine::Tweens::Move(self->spriteGo.get(), data.ButterFlyTargPos->transform()->position(), 0.5f)->OnComplete([self] {
      if (self) self->Finish();
    });
  };
  if (!group) {
    fly();
    return;
  }
  group->set_alpha(1);
  engine::Handle<engine::CanvasGroup> groupH(group);
  engine::Tweens::Fade(group, 0, 0.15f)->OnComplete([groupH, fly] {
    if (groupH) groupH->set_alpha(0);
    fly();
  });
}

void TargetBanneCtrl::Finish() {
  auto* ui = CUIManager::Instance();
  if (!ui) return;
  ui->CloseForm(UIFormName::Canvas_TargetBanner);
  // The guide starts only after this banner has been told to close, and only when a play screen is
  // there to show it.
  if (PlayCtrl* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->FirstGuide();
}
