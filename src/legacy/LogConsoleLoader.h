#pragma once
// Brings up the in-game log console in debug mode: only its opening tab shows; the console window
// opens when the tab is double-tapped.
class LogConsoleListener;

class LogConsoleLoader {
 public:
  static void Load();
  // The one listener of the run, or nothing before the first Load.
  static LogConsoleListener* Listener();
};
