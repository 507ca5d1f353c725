/*
 * Runs a toast from its message to its removal by means of one animator flag and two delayed
 * calls. Show sets the text, raises "show" and schedules Hide; Hide lowers the flag and schedules
 * CompleteHiding, which destroys the whole game object. A toast shown for 2 seconds therefore
 * exists for about 3. OnCreate supplies the fade that the flag drives when the object has no
 * animator of its own.
 */
#include "game/ToastItem.h"

#include "engine/GameObject.h"
#include "engine/media/Animator.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/LOG.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ToastItem>("ToastItem")
      .Field("backgroundTransform", &ToastItem::backgroundTransform)
      .Field("messageTransform", &ToastItem::messageTransform)
      .Field("IsBonusItem", &ToastItem::IsBonusItem);
});
}  // namespace

ToastItem::ToastItem() {
  // Invoke names its target by string, so these names must match the ones passed in Show and Hide.
  RegisterMethod("Hide", [this] { Hide(); });
  RegisterMethod("CompleteHiding", [this] { CompleteHiding(); });
}

void ToastItem::OnCreate() {
  // Templates cannot carry an animator's transitions yet, so a toast without one brings its own
  // fade on a canvas group.
  engine::GameObject* go = gameObject();
  if (go->GetComponent<engine::Animator>()) return;
  auto* group = go->GetOrAddComponent<engine::CanvasGroup>();
  group->set_alpha(0);
  auto* animator = go->AddComponent<engine::Animator>();
  // The callbacks hold a handle, not the raw pointer, and test it before each use, so they do
  // nothing once the group is gone.
  engine::Handle<engine::CanvasGroup> g(group);
  animator->BindProperty(
      "alpha",
      [g](float a) {
        if (g) g->set_alpha(a);
      },
      [g] { return g ? g->alpha() : 0.f; });
  animator->SetTransitions({{"show", 1, "Show", "alpha", 1, std::nullopt, kFadeInSeconds},
                            {"show", 0, "Hide", "alpha", 0, std::nullopt, kFadeOutSeconds}});
}

void ToastItem::OnStart() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->set_anchoredPosition({0, IsBonusItem ? 0.f : kStartHeight});
}

void ToastItem::ShowMessage(const std::string& msg, float time) { Show(AToast(msg, time)); }

void ToastItem::Show(const AToast& toast) {
  SetMessage(toast.msg);
  SetShowFlag(true);
  Invoke("Hide", toast.time);
}

void ToastItem::SetMessage(const std::string& msg) {
  engine::Text* text = messageTransform ? messageTransform->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) {
    Log::Error("ToastItem: 没有消息文本");
    return;
  }
  text->set_text(msg);
  // A long message (a file's path) grows the toast's panel instead of running out of it.
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  auto* textRect = dynamic_cast<engine::RectTransform*>(messageTransform.get());
  if (rect && textRect) {
    // The space around the text is kept: a panel 100 high with a text area of 60 has 40 of
    // padding, so a text needing 90 grows it to 130. Shorter texts never shrink it.
    const float padding = rect->sizeDelta().y - textRect->rect().height;
    const float needed = text->preferredHeight() + padding;
    if (needed > rect->sizeDelta().y) rect->set_sizeDelta({rect->sizeDelta().x, needed});
  }
}

void ToastItem::Hide() {
  SetShowFlag(false);
  // This delay equals kFadeOutSeconds but is written separately; a longer fade needs a longer
  // delay here, or the object is destroyed before the fade ends.
  Invoke("CompleteHiding", 1.0f);
}

void ToastItem::CompleteHiding() { engine::Object::Destroy(gameObject()); }

void ToastItem::SetShowFlag(bool on) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("show", on);
}
