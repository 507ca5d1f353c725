#pragma once
// The debug overlay's frame-rate button. Its pointer handling comes with the UI input components.
#include "engine/Component.h"

class UIDebug : public engine::MonoBehaviour {};
