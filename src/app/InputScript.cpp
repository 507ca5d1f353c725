/*
 * Turns script text into events grouped by frame number, then replays one frame's group into the
 * engine's input. Parse drops and logs a line it cannot use, so one bad line does not lose the
 * rest of the script. Inject changes nothing in the script: the caller sets the pace by passing
 * each frame number before it runs that frame.
 */
#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "engine/ui/EventSystem.h"

namespace app {

std::optional<InputScript> InputScript::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Debug::LogError("input script: cannot read " + file);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file);
}

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
  InputScript s;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Cut before any field is read, so a '#' inside an object path ends the path there.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    long long frame;
    std::string kind;
    if (!(in >> frame)) {
      if (line.find_first_not_of(" \t\r") != std::string::npos)
        engine::Debug::LogWarning("input script " + source + ":" + std::to_string(number) + ": no frame number");
      continue;
    }
    ScriptedEvent e;
    bool ok = static_cast<bool>(in >> kind);
    if (ok && kind == "tapobj") {
      e.kind = ScriptedEvent::Kind::TapObject;
      // The path is the rest of the line, so it may hold spaces inside it.
      std::getline(in >> std::ws, e.path);
      while (!e.path.empty() && (e.path.back() == '\r' || e.path.back() == ' ')) e.path.pop_back();
      ok = !e.path.empty();
    } else if (ok) {
      if (kind == "down") e.kind = ScriptedEvent::Kind::Down;
      else if (kind == "move") e.kind = ScriptedEvent::Kind::Move;
      else if (kind == "up") e.kind = ScriptedEvent::Kind::Up;
      else if (kind == "tap") e.kind = ScriptedEvent::Kind::Tap;
      else ok = false;
      ok = ok && static_cast<bool>(in >> e.x >> e.y);
      // The finger is optional: "5 tap 10 20" uses finger 0.
      if (ok && !(in >> e.finger)) e.finger = 0;
    }
    if (!ok || frame < 0) {
      engine::Debug::LogWarning("input script " + source + ":" + std::to_string(number) + ": cannot read '" + line + "'");
      continue;
    }
    // Lines may name frames in any order; events of the same frame keep their order in the file.
    s.byFrame_[frame].push_back(e);
    ++s.count_;
  }
  return s;
}

void InputScript::Inject(long long frame) const {
  auto it = byFrame_.find(frame);
  if (it == byFrame_.end()) return;
  using engine::InputInjector;
  for (const ScriptedEvent& e : it->second) {
    // Script y runs down from the top, while the injector's reference y runs up: y 100 becomes
    // 1234.
    engine::Vector2 screen = InputInjector::ReferenceToScreen({e.x, 1334.f - e.y});
    switch (e.kind) {
      case ScriptedEvent::Kind::Down: InputInjector::Down(screen, e.finger); break;
      case ScriptedEvent::Kind::Move: InputInjector::Move(screen, e.finger); break;
      case ScriptedEvent::Kind::Up: InputInjector::Up(screen, e.finger); break;
      case ScriptedEvent::Kind::Tap: InputInjector::Tap(screen, e.finger); break;
      case ScriptedEvent::Kind::TapObject: InputInjector::TapObject(e.path, e.finger); break;
    }
  }
}

}  // namespace app
