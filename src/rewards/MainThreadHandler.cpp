#include "rewards/MainThreadHandler.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<MainThreadHandler>("MainThreadHandler"); });
}  // namespace
