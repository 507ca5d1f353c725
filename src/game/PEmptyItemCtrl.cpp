/*
 * Plays the end of a cleared tray place in one of two ways. An ordinary place swells and shrinks
 * its tile where it stands while the place itself closes; a special one sends its tile to a
 * gathering point, fades, and may release a butterfly or open the lucky spin. DestroyMySelf
 * chooses the way and switches the tray's layout off first, and each way ends by destroying the
 * place. The tween callbacks carry handles instead of pointers, because the objects can be gone by
 * the time they run.
 */
#include "game/PEmptyItemCtrl.h"

#include <algorithm>

#include "game/OneShotTimer.h"
#include "engine/RectTransform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/AudioManager.h"
#include "game/ButterflyCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/rules/ItemTypeRules.h"
#include "game/screens/LuckySpinCtrl.h"

namespace {

const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PEmptyItemCtrl>("PEmptyItemCtrl")
      .Field("needDstroy", &PEmptyItemCtrl::needDstroy)
      .Field("itemID", &PEmptyItemCtrl::itemID)
      .Field("ID", &PEmptyItemCtrl::ID);
});

// Drops each entry equal to this object from the shared list; an object that is not listed changes
// nothing.
void Unlist(engine::GameObject* item) {
  auto& all = PlayerDataManger::Instance().SpwanAllItem;
  engine::Handle<engine::GameObject> h(item);
  all.erase(std::remove(all.begin(), all.end(), h), all.end());
}

// The tray's layout stays off while the cleared places shrink, or it would slide the neighbours
// under the shrinking tiles; it comes back at the next timer tick.
void EnableLayoutSoon(engine::Handle<engine::HorizontalLayoutGroup> layout) {
  OneShotTimer(1, [layout] {
    if (layout) layout->set_enabled(true);
  });
}
}  // namespace

engine::GameObject* PEmptyItemCtrl::LandedItem() const {
  engine::Transform* t = transform();
  return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

void PEmptyItemCtrl::DestroyMySelf(int id, bool isSpecialID, engine::Vector3 gatherPos, bool lastIsPhone) {
  // Stored before the tile is looked up. PlatformCtrl::SpinTripleClearing reads it, and the
  // callbacks below use it to pick the special effect.
  ID = id;
  engine::GameObject* item = LandedItem();
  if (!item) return;
  engine::Transform* parent = transform()->parent();
  engine::HorizontalLayoutGroup* layout = parent ? parent->gameObject()->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (layout) layout->set_enabled(false);

  if (!isSpecialID) {
    DsetroyOn(item, layout);
    return;
  }

  engine::Handle<PEmptyItemCtrl> self(this);
  engine::Handle<engine::GameObject> tile(item);
  engine::Handle<engine::HorizontalLayoutGroup> layoutH(layout);
  // The special way takes about 0.45 s: 0.2 s to the gathering point, then 0.25 s in which the
  // place fades out while the tile swells to 1.2.
  engine::Tweens::Move(item->transform(), gatherPos, 0.2f)->OnComplete([self, tile, layoutH, gatherPos, lastIsPhone] {
    if (!self || !tile) return;
    if (auto* group = self->gameObject()->GetComponent<engine::CanvasGroup>()) {
      group->set_alpha(1);
      engine::Tweens::Fade(group, 0, 0.25f);
    }
    if (self->ID == rules::kKindButterfly) {
      AudioManager::Instance().PlayTones(AudioTones::butterFly_match, 1.0f, false);
      self->targPos = gatherPos;
      self->SpwanButter();
    }
    engine::Tweens::Scale(tile->transform(), 1.2f, 0.25f)->OnComplete([self, tile, lastIsPhone] {
      if (!self) return;
      if (tile) Unlist(tile.get());
      // The lucky-spin screen decides the level itself when the spin emptied the board.
      if (self->ID == rules::kKindSpin) LuckySpinCtrl::OpenFor(lastIsPhone);
      self->transform()->set_localScale({1, 1, 1});
      engine::Object::Destroy(self->gameObject());
    });
    // Reached only after the flight, so the layout does not pull at the tiles while they travel.
    EnableLayoutSoon(layoutH);
  });
}

void PEmptyItemCtrl::DsetroyOn(engine::GameObject* item, engine::HorizontalLayoutGroup* layout) {
  engine::Handle<engine::GameObject> tile(item);
  engine::Tweens::Scale(item->transform(), 1.1f, 0.05f)->OnComplete([tile] {
    if (!tile) return;
    engine::Tweens::Scale(tile->transform(), 0.f, 0.16f)->OnComplete([tile] {
      if (tile) Unlist(tile.get());
    });
  });
  EnableLayoutSoon(engine::Handle<engine::HorizontalLayoutGroup>(layout));
  transform()->set_localScale({1, 1, 1});
  engine::Handle<PEmptyItemCtrl> self(this);
  // Only axis 0 shrinks; the other two stay at the 1 set above, so the place closes sideways
  // within 0.2 s.
  engine::Tweens::ScaleAxis(transform(), 0, 0.f, 0.2f)->OnComplete([self] {
    if (self) engine::Object::Destroy(self->gameObject());
  });
}

// Called once for each clearing place, so a triple can release three butterflies. Levels below the
// first task level release none, and a missing template or target ends the call before anything is
// created.
void PEmptyItemCtrl::SpwanButter() {
  auto& data = PlayerDataManger::Instance();
  if (data.GameLevel() < rules::kFirstTaskLevel) return;
  auto butterfly = engine::Template::Load(ButterflyCtrl::kTemplatePath);
  if (!butterfly || !data.ButterFlyTargPos) return;
  engine::GameObject* go = engine::TryInstantiate(butterfly.get());
  if (!go) return;
  go->transform()->set_position(targPos);
  go->transform()->set_rotation(engine::Quaternion::identity());
  // The world position is set first and kept through the change of parent, so the butterfly starts
  // at the gathering point. Keeping it can alter the local scale, which is why the scale is set to
  // 1 afterwards.
  go->transform()->SetParent(data.ButterFlyTargPos->transform(), true);
  go->transform()->set_localScale({1, 1, 1});
  if (auto* ctrl = go->GetComponent<ButterflyCtrl>()) ctrl->Init(data.ButterFlyTargPos->transform(), ID);
}
