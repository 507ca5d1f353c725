/*
 * Makes GlobalForm and its touchEffect field known to the type registry during static
 * initialisation, and switches that object on or off, with off as the state after Init.
 */
#include "legacy/GlobalForm.h"

#include "engine/templates/TypeRegistry.h"
#include "framework/Utility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<GlobalForm>("GlobalForm").Field("touchEffect", &GlobalForm::touchEffect);
});
}  // namespace

void GlobalForm::Init() {
  CMonoSingleton::Init();
  DisableTouchEffect();
}

void GlobalForm::DisableTouchEffect() { Utility::SetActiveEx(touchEffect, false); }
void GlobalForm::EnableTouchEffect() { Utility::SetActiveEx(touchEffect, true); }
