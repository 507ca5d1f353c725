#pragma once
// Opener of the phone-prize page and its pop-ups. They are not forms of the form manager: each is
// cloned from its template as a top-level canvas whose drawing order is its layer times 10000
// plus the running count of openings, so a pop-up draws above the page and a later opening above
// an earlier one on the same layer.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

class UIBase {
 public:
  static UIBase& Instance();

  // Clones the template at `Path`; nothing (and a log line) when it is missing or has no canvas
  // on its root. A close callback given here is kept and runs on every later close.
  engine::GameObject* OpenUIFrome(const std::string& Path, std::function<void()> closeCall, int SetlayOut);
  void CloseUIFrome(engine::GameObject* go);
  // A short message above everything opened so far that fades out by itself.
  void ShowToast(const std::string& conten);

  // The game's one-second click lock; without the game's main object every click passes.
  static bool ClickPasses();
  // The lock is the start component's, in the match game above: the game hands in its test.
  static inline bool (*buttonOnclickTime)() = nullptr;

  std::function<void()> CloseFromCall;
  int layOut = 0;
};
