#include "game/Main.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<Main>("Main"); });
}  // namespace
