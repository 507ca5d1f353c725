#include "assetsystem/ABSystem.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<ABSystem>("ABSystem"); });
}  // namespace
