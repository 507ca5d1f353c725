#pragma once
// The program's own one-argument callback: a reply handed back as an object.
#include <any>
#include <functional>

using EventHandler = std::function<void(const std::any&)>;
