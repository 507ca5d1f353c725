/*
 * Keeps a row of toggles in step with a paged view and turns its pages on a timer. OnCreate
 * subscribes to the page change, so drags and timed turns both reach the toggles through
 * OnPageIndexChange. SetTipsCount has to be called to create the toggles; it returns the old ones
 * to a spare list, from which GetItem serves before it clones the template.
 */
#include "uiframework/ScrollViewPageBar.h"

#include "engine/Time.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/Utility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ScrollViewPageBar>("ScrollViewPageBar")
      .Field("playOnAwake", &ScrollViewPageBar::playOnAwake)
      .Field("loop", &ScrollViewPageBar::loop)
      .Field("playInterval", &ScrollViewPageBar::playInterval)
      .Field("tipsRoot", &ScrollViewPageBar::tipsRoot)
      .Field("tipsItemPfb", &ScrollViewPageBar::tipsItemPfb);
});
using PageListener = engine::Delegate<void(int)>;
}  // namespace

void ScrollViewPageBar::OnCreate() {
  // The template itself stays hidden; GetItem switches its copies on.
  Utility::SetActiveEx(tipsItemPfb, false);
  page = engine::Handle<ScrollViewPage>(GetComponent<ScrollViewPage>());
  if (page) page->onPageIndexChange += PageListener::Bind(this, &ScrollViewPageBar::OnPageIndexChange);
  if (playOnAwake) Play();
}

void ScrollViewPageBar::OnDestroy() {
  if (page) page->onPageIndexChange -= PageListener::Bind(this, &ScrollViewPageBar::OnPageIndexChange);
}

void ScrollViewPageBar::Play() {
  playTimer = 0;
  isPlaying_ = true;
}

void ScrollViewPageBar::SetTipsCount(int count) {
  // Going from five dots to three puts all five into the spare list and takes three back.
  ClearItems();
  for (int i = 0; i < count; ++i)
    if (engine::Toggle* t = GetItem()) _useItems.emplace_back(t);
  if (!_useItems.empty() && _useItems.front()) _useItems.front()->set_isOn(true);
}

void ScrollViewPageBar::ClearItems() {
  for (auto& item : _useItems) RemoveItem(item.get());
  _useItems.clear();
}

void ScrollViewPageBar::RemoveItem(engine::Toggle* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  _unseItems.emplace_back(item);
}

engine::Toggle* ScrollViewPageBar::GetItem() {
  engine::Toggle* item = nullptr;
  // Spare handles that no longer yield a toggle are dropped until a usable one turns up or the
  // list is empty.
  while (!item && !_unseItems.empty()) {
    item = _unseItems.back().get();
    _unseItems.pop_back();
  }
  if (item) {
    item->gameObject()->SetActive(true);
  } else {
    if (!tipsItemPfb || !tipsRoot) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*tipsItemPfb, tipsRoot.get(), false);
    copy->SetActive(true);
    copy->transform()->set_localPosition({0, 0, 0});
    copy->transform()->set_localScale({1, 1, 1});
    copy->transform()->set_localRotation(engine::Quaternion::identity());
    item = copy->GetComponent<engine::Toggle>();
    if (!item) return nullptr;
  }
  // A reused toggle may still be on from its last use.
  item->set_isOn(false);
  return item;
}

void ScrollViewPageBar::OnUpdate() {
  if (!isPlaying_) return;
  if (page && page->IsDragging()) {
    // Dragging restarts the wait, so a full playInterval passes after the finger lets go.
    playTimer = 0;
    return;
  }
  playTimer += engine::Time::deltaTime();
  if (playTimer < playInterval) return;
  playTimer = 0;
  // Without loop one Play turns one page. The flag is cleared before the move, so a page listener
  // that calls Play again is not overruled.
  if (!loop) isPlaying_ = false;
  if (page) page->MoveToNext();
}

void ScrollViewPageBar::OnPageIndexChange(int idx) {
  // The page count and the dot count are set separately, so a page without a dot is ignored.
  if (idx < 0 || idx >= static_cast<int>(_useItems.size())) return;
  if (engine::Toggle* t = _useItems[static_cast<size_t>(idx)].get()) t->set_isOn(true);
}
