#pragma once
// Lets a hand-ticked routine go on at the next tick.
#include "framework/CCoroutineYieldBase.h"

class CWaitForNextFrame : public CCoroutineYieldBase {};
