// Template names of the input components that need no source of their own.
#include "engine/templates/TypeRegistry.h"
#include "uiframework/CUIInputHandler.h"
#include "uiframework/CUIRepeatButton.h"
#include "uiframework/VantuiEvent.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIInputHandler>("CUIInputHandler");
  r.Register<CUIRepeatButton>("CUIRepeatButton");
  r.Register<VantuiEvent>("VantuiEvent");
});
}  // namespace
