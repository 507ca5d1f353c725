#pragma once
// The game's own component of the start scene; the match game's start-up lives here.
#include "engine/Component.h"

class Main : public engine::MonoBehaviour {};
