/*
 * Puts a layer 3000 units out along one axis and tweens it back to its resting position, each
 * layer starting a little after the one with the lower index. Init stores the resting position and
 * picks a direction, LeaveTo places the layer out there, and MoveDo plays the return. The landing
 * callback asks for a new overlap check and, for the last layer, starts the top bar's move on the
 * play screen.
 */
#include "game/LayerMoveCtrl.h"

#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/EventDispatcher.h"
#include "game/AudioManager.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/UIFormName.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<LayerMoveCtrl>("LayerMoveCtrl")
      .Field("moveTime", &LayerMoveCtrl::moveTime)
      .Field("delay", &LayerMoveCtrl::delay)
      .Field("LayNumber", &LayerMoveCtrl::LayNumber)
      .Field("selfPos", &LayerMoveCtrl::selfPos);
});
}  // namespace

void LayerMoveCtrl::Init(int indext, int delayIndex, int layerNumber) {
  LayNumber = layerNumber;
  selfRect = dynamic_cast<engine::RectTransform*>(transform());
  if (!selfRect) return;
  if (!restKnown_) {
    selfPos = selfRect->anchoredPosition();
    restKnown_ = true;
  }
  // A value outside 1 to 4 leaves the layer where it is: no tween starts, so no landing callback
  // runs either.
  switch (indext) {
    case 1: MoveL(delayIndex); break;
    case 2: MoveD(delayIndex); break;
    case 3: MoveR(delayIndex); break;
    case 4: MoveUp(delayIndex); break;
    default: break;
  }
}

// The names tell the direction of travel, not the starting side: MoveL starts at x 3000 and slides
// back toward lower x.
void LayerMoveCtrl::MoveL(int delayIndex) { LeaveTo({3000, 0}, delayIndex); }
void LayerMoveCtrl::MoveD(int delayIndex) { LeaveTo({0, 3000}, delayIndex); }
void LayerMoveCtrl::MoveR(int delayIndex) { LeaveTo({-3000, 0}, delayIndex); }
void LayerMoveCtrl::MoveUp(int delayIndex) { LeaveTo({0, -3000}, delayIndex); }

void LayerMoveCtrl::LeaveTo(engine::Vector2 away, int delayIndex) {
  // A fly-in still under way would drag the layer back to where it was heading.
  engine::Tweens::KillTarget(selfRect.get());
  selfRect->set_anchoredPosition(away);
  MoveDo(delayIndex);
}

void LayerMoveCtrl::MoveDo(int delayIndex) {
  if (!selfRect) return;
  AudioManager::Instance().PlayTones(AudioTones::tile_fly, 1.0f, false);
  engine::Handle<LayerMoveCtrl> self(this);
  // With the default values, index 3 waits 3 * 0.08 = 0.24 s and lands 0.5 s later, at 0.74 s.
  engine::Tweens::MoveAnchored(selfRect.get(), selfPos, moveTime)
      ->SetDelay(delay * static_cast<float>(delayIndex))
      .OnComplete([self, delayIndex] {
        if (!self) return;
        if (delayIndex != 0) {
          ItemCtrl::BoardChanged();
          EventDispatcher::Dispatch(KeyName::ChackOverlap, Notification());
        }
        // Indices count from 0, so with five layers index 4 matches. A single layer has index 0:
        // it skips the overlap check above but still moves the bar.
        if (delayIndex + 1 == self->LayNumber)
          if (auto* ui = CUIManager::Instance())
            if (auto* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->TopBgRectMove();
      });
}
