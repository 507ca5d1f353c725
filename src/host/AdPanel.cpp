/*
 * Builds an advertisement panel in code and runs its countdown until the request has an answer.
 * Present turns a request away while an earlier panel is unfinished; otherwise it creates the
 * canvas and its children, ties the button to Close and starts the panel through Begin. From then
 * on OnUpdate lowers the remaining seconds. The panel ends by running out, by Close or by being
 * destroyed, and these three ways out share finished_ so that only the first one answers.
 */
#include "host/AdPanel.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace host {

using namespace engine;

void AdPanel::Begin(const AdCompletion& done, double seconds, Handle<Text> countdown) {
  done_ = done;
  remaining_ = seconds;
  countdown_ = countdown;
  if (countdown_) countdown_->set_text(CountdownText(remaining_));
}

// Rounds up, so 4.2 seconds left reads "5" and the label would show "0" only with no time left;
// negative values count as 0.
std::string AdPanel::CountdownText(double remaining) {
  return std::to_string(static_cast<int>(std::ceil(remaining > 0 ? remaining : 0)));
}

void AdPanel::OnUpdate() {
  if (finished_) return;
  // Real seconds: the game may slow or stop its own clock while the advertisement runs.
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    Finish(true);
    return;
  }
  if (countdown_) countdown_->set_text(CountdownText(remaining_));
}

void AdPanel::Close() {
  if (!finished_) Finish(remaining_ <= 0);
}

void AdPanel::OnDestroy() {
  if (!finished_) {
    finished_ = true;
    done_.Complete({true, 0});
  }
}

void AdPanel::Finish(bool watched) {
  // Set first, because destroying the object leads to OnDestroy, which would otherwise try to
  // answer a second time.
  finished_ = true;
  bool rewarded = done_.info().rewarded;
  // A rewarded advertisement watched to the end gives {true, 1}; the same one closed early, or a
  // full-screen one, gives {true, 0}.
  done_.Complete({true, rewarded && watched ? 1 : 0});
  Object::Destroy(gameObject());
}

namespace {

std::shared_ptr<Font> PanelFont() {
  auto f = std::make_shared<Font>();
  f->name = "Arial";
  f->path = ResourceStore::Get().FontFile("Arial");
  return f;
}

RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// Both anchors sit on one point of the parent, so size is the child's real size and pos its offset
// from that point. The title, with anchor {0.5, 1} and pos {0, -70}, has its pivot 70 units below
// the card's top edge.
GameObject* Child(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, true);
  go->transform()->SetParent(parent->transform(), false);
  RectTransform* rt = Rect(go);
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return go;
}

Text* AddText(GameObject* go, const std::shared_ptr<Font>& font, const std::string& s, int size, Color c) {
  Text* t = go->AddComponent<Text>();
  t->set_font(font);
  t->set_fontSize(size);
  t->set_alignment(TextAnchor::MiddleCenter);
  t->set_color(c);
  // Labels take no pointer, so a press on the close button's text lands on the button's image
  // beneath it.
  t->set_raycastTarget(false);
  t->set_text(s);
  return t;
}

}  // namespace

void AdPanelPresenter::Present(const AdCompletion& done, double seconds) {
  // A finished panel no longer blocks a new request, even if its object still exists.
  if (current_ && !current_->finished()) {
    Debug::LogWarning("host: an advertisement is already showing; \"" + done.info().entrance + "\" gets no fill");
    done.Complete({false, 0});
    return;
  }
  UiSystem::Get().Install();
  const bool rewarded = done.info().rewarded;
  auto font = PanelFont();
  const Color ink{0.12f, 0.13f, 0.18f, 1};

  GameObject* root = GameObject::Create(kObjectName, true);
  // Kept across scene loads: a load must not swallow an advertisement that is still owed an answer.
  Object::DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(kSortingOrder);
  CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({750, 1334});
  scaler->set_matchWidthOrHeight(0.5f);
  root->AddComponent<GraphicRaycaster>();
  AdPanel* panel = root->AddComponent<AdPanel>();

  // The dimmed backdrop takes every pointer, so nothing under the advertisement can be pressed.
  GameObject* dim = Child(root, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Undoes the point anchor that Child set: anchors at opposite corners with a zero size delta
  // stretch the backdrop over the whole canvas, whatever the screen's shape.
  Rect(dim)->set_anchorMin({0, 0});
  Rect(dim)->set_anchorMax({1, 1});
  Rect(dim)->set_sizeDelta({0, 0});
  Rect(dim)->set_anchoredPosition({0, 0});
  dim->AddComponent<Image>()->set_color({0, 0, 0, 0.78f});

  GameObject* card = Child(root, "Card", {0.5f, 0.5f}, {0, 0}, {600, 760});
  card->AddComponent<Image>()->set_color({0.97f, 0.96f, 0.92f, 1});
  AddText(Child(card, "Title", {0.5f, 1}, {0, -70}, {560, 80}), font, "Advertisement", 48, ink);
  // The entrance name is the game's internal label for where the advertisement was asked for: it
  // goes to the log, not to the player.
  GameObject* ring = Child(card, "Clock", {0.5f, 0.5f}, {0, 40}, {240, 240});
  ring->AddComponent<Image>()->set_color({0.95f, 0.62f, 0.15f, 1});
  // Left empty here; Begin writes the first number before Present returns.
  Text* count = AddText(Child(ring, "Countdown", {0.5f, 0.5f}, {0, 0}, {240, 240}), font, "", 120, Color::white());
  AddText(Child(card, "Hint", {0.5f, 0}, {0, 230}, {560, 70}), font,
          rewarded ? "Watch to the end for the reward" : "The game goes on when it closes", 28, ink);

  GameObject* close = Child(card, "CloseButton", {0.5f, 0}, {0, 110}, {360, 100});
  Image* closeImage = close->AddComponent<Image>();
  closeImage->set_color({0.22f, 0.24f, 0.32f, 1});
  Button* button = close->AddComponent<Button>();
  button->set_targetGraphic(closeImage);
  AddText(Child(close, "Label", {0.5f, 0.5f}, {0, 0}, {360, 100}), font, rewarded ? "Close (no reward)" : "Close",
          36, Color::white());

  Handle<AdPanel> h(panel);
  // The handler holds a handle and tests it, so a press that comes after the panel is gone does
  // nothing.
  button->onClick += [h] {
    if (h) h->Close();
  };
  panel->Begin(done, seconds, Handle<Text>(count));
  current_ = h;
}

}  // namespace host
