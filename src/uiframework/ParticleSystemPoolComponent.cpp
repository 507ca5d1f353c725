/*
 * Registers the particle cache component under its type name and binds none of its fields.
 */
#include "uiframework/ParticleSystemPoolComponent.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ParticleSystemPoolComponent>("ParticleSystemPoolComponent");
});
}  // namespace
