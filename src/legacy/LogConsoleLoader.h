#pragma once
// Brings up the in-game log console in debug mode; its window opens on demand.
class LogConsoleLoader {
 public:
  static void Load();
};
