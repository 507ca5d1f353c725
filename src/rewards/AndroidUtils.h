#pragma once

// The host's utility class as the game sees it.
class AndroidUtils {
 public:
  // The desktop host shows no splash screen, so there is nothing to close.
  static void CloseSplash() {}
};
