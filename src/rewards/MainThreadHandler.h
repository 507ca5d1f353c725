#pragma once
// Receives the host's messages on the start scene and hands them to the main thread.
#include "engine/Component.h"

class MainThreadHandler : public engine::MonoBehaviour {};
