#pragma once
// Scripted pointer events for reproducible runs: one event per line, "FRAME KIND ..." where KIND is
// down, move, up or tap followed by x y [finger] in 750 x 1334 reference pixels from the top-left
// (as in a screenshot), or tapobj followed by an object path. '#' starts a comment.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptedEvent {
  enum class Kind { Down, Move, Up, Tap, TapObject };
  Kind kind = Kind::Tap;
  float x = 0, y = 0;
  int finger = 0;
  std::string path;
};

class InputScript {
 public:
  // Reads the file; bad lines are logged and skipped. Nothing when the file cannot be read.
  static std::optional<InputScript> Load(const std::string& file);
  static InputScript Parse(const std::string& text, const std::string& sourceName);
  // Queues the events of this frame number for the engine's next input pass.
  void Inject(long long frame) const;
  size_t size() const { return count_; }

 private:
  std::map<long long, std::vector<ScriptedEvent>> byFrame_;
  size_t count_ = 0;
};

}  // namespace app
