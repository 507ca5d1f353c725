/*
 * Handles text entry with a single focused field, and a drop-down that builds its list when
 * opened. Typing and deleting act on the focused field and go through SetText, which applies the
 * limit, updates the display and then notifies. The drop-down puts a screen-wide blocker and a
 * list under the root canvas, and picking an item or tapping the blocker removes both.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Utf16.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// One slot shared by all input fields, which is what makes focus exclusive.
Handle<InputField>& Focus() {
  static Handle<InputField> f;
  return f;
}
}  // namespace

// A field that holds the slot but is inactive counts as no focus here, while isFocused() looks at
// the slot alone.
InputField* InputField::focused() {
  InputField* f = Focus().get();
  return f && f->isActiveAndEnabled() ? f : nullptr;
}
bool InputField::isFocused() const { return Focus().get() == this; }

void InputField::SetText(const std::string& t, bool notify) {
  std::string v = t;
  // The limit counts UTF-16 units, so a character outside the basic plane uses two; zero or less
  // means no limit.
  if (characterLimit_ > 0 && Utf16Length(v) > static_cast<size_t>(characterLimit_))
    v = Utf16Substring(v, 0, static_cast<size_t>(characterLimit_));
  bool changed = v != text_;
  text_ = v;
  Refresh();
  if (changed && notify) onValueChanged(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) t->set_text(text_);
  if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // The old field ends its edit first, so its onEndEdit runs before the new field takes the slot.
  if (InputField* old = Focus().get(); old && old != this) old->DeactivateInputField();
  Focus() = Handle<InputField>(this);
}
void InputField::DeactivateInputField() {
  if (Focus().get() != this) return;
  // The slot is emptied before the event, so a listener that deactivates the field again returns
  // at the check above and onEndEdit is not raised twice.
  Focus().reset();
  onEndEdit(text_);
}
void InputField::AppendText(const std::string& typed) {
  if (!isFocused()) return;
  std::string clean;
  for (char c : typed)
    if (c != '\n' && c != '\r') clean += c;
  SetText(text_ + clean, true);
}
void InputField::Backspace() {
  if (!isFocused() || text_.empty()) return;
  size_t n = Utf16Length(text_);
  std::u16string u = ToUtf16(text_);
  size_t cut = n - 1;
  // Landing on a low surrogate means the last character is a pair, so its first half must go too.
  // A letter followed by an emoji has 3 units: cut goes from 2 to 1 and the letter stays.
  if (cut > 0 && u[cut] >= 0xDC00 && u[cut] <= 0xDFFF) --cut;
  SetText(Utf16Substring(text_, 0, cut), true);
}
void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSubmit() {
  if (!isFocused()) return;
  // Listeners get onSubmit first, then onEndEdit through the deactivation.
  onSubmit(text_);
  DeactivateInputField();
}
void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}
void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

// ---- drop-down ----

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}
void Dropdown::ClearOptions() {
  options.clear();
  // Goes back to the first index without raising onValueChanged.
  value_ = 0;
  RefreshShownValue();
}
void Dropdown::RefreshShownValue() {
  Text* c = caption_.get();
  if (!c) return;
  c->set_text(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].text : "");
}
void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options.size());
  // With 3 options, 7 becomes 2; an empty list gives 0.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (v == value_) {
    // The index may be the same while the option texts have changed, so the caption is still
    // refreshed.
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged(value_);
}

void Dropdown::Show() {
  if (isShown() || !IsInteractable()) return;
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  if (!c) return;
  Canvas* root = c->rootCanvas();
  auto* self = dynamic_cast<RectTransform*>(transform());
  Text* caption = caption_.get();
  // The blocker covers the screen under the list, so a tap beside the list closes it.
  GameObject* blocker = GameObject::Create("Blocker", true);
  blocker->transform()->SetParent(root->transform(), false);
  auto* brt = dynamic_cast<RectTransform*>(blocker->transform());
  brt->set_anchorMin({0, 0});
  brt->set_anchorMax({1, 1});
  brt->set_sizeDelta({0, 0});
  brt->set_anchoredPosition({0, 0});
  // Invisible, but the image gives the blocker a graphic that taps can hit.
  blocker->AddComponent<Image>()->set_color({0, 0, 0, 0});
  auto* bb = blocker->AddComponent<Button>();
  bb->onClick += Delegate<void()>::Bind(this, &Dropdown::Hide);
  blocker_ = blocker->handle();

  GameObject* list = GameObject::Create("Dropdown List", true);
  list->transform()->SetParent(root->transform(), false);
  auto* lrt = dynamic_cast<RectTransform*>(list->transform());
  Rect r = self->rect();
  float itemH = r.height;
  lrt->set_sizeDelta({r.width, itemH * static_cast<float>(options.size())});
  // With the pivot at the top centre, the list hangs down from the point it is placed at.
  lrt->set_pivot({0.5f, 1});
  // Under the drop-down, in the root canvas's space.
  Vector3 bottomCentre = self->TransformPoint({r.center().x, r.yMin(), 0});
  lrt->set_position(bottomCentre);
  lrt->set_localRotation(Quaternion::identity());
  lrt->set_localScale({1, 1, 1});
  list->AddComponent<Image>()->set_color(Color::white());
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, true);
    item->transform()->SetParent(list->transform(), false);
    auto* irt = dynamic_cast<RectTransform*>(item->transform());
    irt->set_anchorMin({0, 1});
    irt->set_anchorMax({1, 1});
    irt->set_pivot({0.5f, 1});
    irt->set_sizeDelta({0, itemH});
    // Rows stack down from the list's top edge: at a height of 30, the third item sits at -60.
    irt->set_anchoredPosition({0, -itemH * static_cast<float>(i)});
    auto* img = item->AddComponent<Image>();
    img->set_color(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1, 1} : Color::white());
    GameObject* label = GameObject::Create("Item Label", true);
    label->transform()->SetParent(item->transform(), false);
    auto* trt = dynamic_cast<RectTransform*>(label->transform());
    trt->set_anchorMin({0, 0});
    trt->set_anchorMax({1, 1});
    trt->set_sizeDelta({-20, 0});
    trt->set_anchoredPosition({0, 0});
    auto* t = label->AddComponent<Text>();
    t->set_text(options[i].text);
    t->set_color(Color::black());
    t->set_alignment(TextAnchor::MiddleLeft);
    if (caption) {
      t->set_font(caption->font());
      t->set_fontSize(caption->fontSize());
    }
    // Keeps the label from taking the hit, so it reaches the item's image beside the button.
    t->set_raycastTarget(false);
    auto* b = item->AddComponent<Button>();
    // The click looks the drop-down up through a handle, as it may be gone by then. The index is
    // copied for each item.
    Handle<Dropdown> me(this);
    int index = static_cast<int>(i);
    b->onClick += [me, index] {
      if (Dropdown* d = me.get()) {
        d->set_value(index);
        d->Hide();
      }
    };
  }
  list_ = list->handle();
}

void Dropdown::Hide() {
  // Either object may be gone or never built, so calling this with no list open does nothing.
  if (GameObject* l = list_.get()) Object::Destroy(l);
  if (GameObject* b = blocker_.get()) Object::Destroy(b);
  list_.reset();
  blocker_.reset();
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }
void Dropdown::OnSubmit() { Show(); }
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the root canvas, not under the drop-down, so it would stay on screen
  // without this.
  Hide();
}

}  // namespace engine
