#pragma once
// The debug test form. Its two entries open forms through the form manager, which comes with the
// UI framework.
#include "engine/Component.h"

class UITest : public engine::MonoBehaviour {};
