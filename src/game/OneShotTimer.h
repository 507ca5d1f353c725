#pragma once
// The game's one-shot waits on the millisecond timers: the timer takes itself off the list before
// its work runs, so the work may start a new wait of the same kind.
#include <functional>

// Returns the timer's sequence number (0 when the timer service is not there).
int OneShotTimer(int ms, std::function<void()> fn);
