#pragma once
// The screens' child lookup, shared with the phone-prize page below this library.
#include "rewards/ScreenFind.h"
