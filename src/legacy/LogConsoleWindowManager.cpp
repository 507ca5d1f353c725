/*
 * Shows the listener's stored log lines in a window that opens on a double tap. Init must run
 * first to hook the clicks; after that taps toggle the window's visibility, and while it is
 * visible CustomUpdate calls Refresh, which rebuilds the text only when the listener's version has
 * moved.
 */
#include "legacy/LogConsoleWindowManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "legacy/LogConsoleListener.h"
#include "legacy/LogConsoleLoader.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<LogConsoleWindowManager>("LogConsoleWindowManager")
      .Field("detectorWindow", &LogConsoleWindowManager::detectorWindow)
      .Field("consoleWindow", &LogConsoleWindowManager::consoleWindow)
      .Field("scrollView", &LogConsoleWindowManager::scrollView)
      .Field("logText", &LogConsoleWindowManager::logText)
      .Field("clearButton", &LogConsoleWindowManager::clearButton)
      .Field("closeButton", &LogConsoleWindowManager::closeButton);
});

const char* ColourOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning: return "#FFD54F";
    case engine::LogLevel::Error: return "#FF7070";
    default: return "#E8E8E8";
  }
}

// A logged "<" would open a colour tag of its own; it is shown as a look-alike instead.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') out += "\xE2\x80\xB9";  // U+2039
    else out += c;
  }
  return out;
}
}  // namespace

// A second call replaces the settings, but the clicks stay hooked once.
void LogConsoleWindowManager::Init(const Settings& settings) {
  settings_ = settings;
  s_instance = engine::Handle<LogConsoleWindowManager>(this);
  Hook(true);
}

// Adds or removes all three click handlers, and does nothing if already in the wanted state.
// Removal binds the same object and methods again, so both directions must go through this one
// list.
void LogConsoleWindowManager::Hook(bool add) {
  if (hooked_ == add) return;
  hooked_ = add;
  auto hook = [add](const engine::Handle<engine::GameObject>& go, const UIVoidPointerEvent& fn) {
    if (!go.alive()) return;
    if (add) UIEventListener::AddOnClickListener(go.get(), fn);
    else UIEventListener::RemoveOnClickListener(go.get(), fn);
  };
  hook(detectorWindow, UIVoidPointerEvent::Bind(this, &LogConsoleWindowManager::OnDetectorClick));
  hook(clearButton, UIVoidPointerEvent::Bind(this, &LogConsoleWindowManager::OnClearClick));
  hook(closeButton, UIVoidPointerEvent::Bind(this, &LogConsoleWindowManager::OnCloseClick));
}

void LogConsoleWindowManager::OnDestroy() {
  Hook(false);
  // Cleared only if it still points here, so a manager set up later keeps its place.
  if (s_instance.get() == this) s_instance.reset();
  CUIComponent::OnDestroy();
}

void LogConsoleWindowManager::AddDetectorWindow(bool showPreviousWindow) {
  showPreviousWindow_ = showPreviousWindow;
  if (detectorWindow.alive()) detectorWindow->SetActive(true);
}

void LogConsoleWindowManager::RemoveConsoleWindow() {
  if (consoleWindow.alive()) consoleWindow->SetActive(false);
}

bool LogConsoleWindowManager::IsConsoleVisible() const {
  return consoleWindow.alive() && consoleWindow->activeInHierarchy();
}

void LogConsoleWindowManager::PopUpConsole() {
  if (!consoleWindow.alive()) return;
  consoleWindow->SetActive(true);
  // Forgetting the shown version makes Refresh redraw whatever was logged while the window was
  // hidden. Scrolling comes after it, because Refresh changes the content's height.
  shownVersion_ = 0;
  Refresh();
  if (scrollView.alive()) scrollView->set_verticalNormalizedPosition(0);  // newest lines in view
}

void LogConsoleWindowManager::OnDetectorClick(engine::PointerEventData&) {
  // Unscaled time keeps the double tap working when game time is slowed or stopped.
  const float now = engine::Time::unscaledTime();
  const bool doubleTap = now - lastTap_ <= settings_.doubleTapSeconds;
  // After a double tap the time is reset so that a third tap starts a new pair. With the default
  // 0.4 s, taps at 10.0 and 10.3 open the console, and one at 10.5 counts as a first tap.
  lastTap_ = doubleTap ? -1000.0f : now;
  if (doubleTap && showPreviousWindow_ && !IsConsoleVisible()) PopUpConsole();
}

void LogConsoleWindowManager::OnClearClick(engine::PointerEventData&) {
  if (LogConsoleListener* l = LogConsoleLoader::Listener()) l->Clear();
  Refresh();
}

void LogConsoleWindowManager::OnCloseClick(engine::PointerEventData&) { RemoveConsoleWindow(); }

void LogConsoleWindowManager::CustomUpdate() {
  if (IsConsoleVisible()) Refresh();
}

void LogConsoleWindowManager::Refresh() {
  LogConsoleListener* listener = LogConsoleLoader::Listener();
  if (!listener || !logText.alive()) return;
  // Read before the lines are copied: a line logged in between may already be shown, but the
  // version has then moved on and the next Refresh draws again. The other way round, that line
  // could be missed.
  const uint64_t version = listener->version();
  if (version == shownVersion_) return;
  shownVersion_ = version;
  std::string text;
  for (const auto& e : listener->Lines()) {
    if (!text.empty()) text += "\n";
    text += std::string("<color=") + ColourOf(e.level) + ">" + Escaped(e.text) + "</color>";
  }
  logText->set_text(text);
  // The content grows with the text so the scroll view can reach every line.
  auto* textRect = dynamic_cast<engine::RectTransform*>(logText->transform());
  auto* content = textRect ? dynamic_cast<engine::RectTransform*>(textRect->parent()) : nullptr;
  if (textRect && content) {
    // Measured after the text is set, with 20 units to spare; the width stays as it was.
    const float h = logText->preferredHeight() + 20.0f;
    content->set_sizeDelta({content->sizeDelta().x, h});
  }
}
