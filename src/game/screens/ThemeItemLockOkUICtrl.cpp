/*
 * Makes the dialog creatable by its type name, stores the caller's callback, and passes an OK
 * press on to the inherited CloseAndRun.
 */
#include "game/screens/ThemeItemLockOkUICtrl.h"

#include <utility>

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration(
    [](engine::TypeRegistry& r) { r.Register<ThemeItemLockOkUICtrl>("ThemeItemLockOkUICtrl"); });
}  // namespace

void ThemeItemLockOkUICtrl::Init(std::function<void()> callBacke) { CallBack = std::move(callBacke); }

void ThemeItemLockOkUICtrl::OKBtnOnclicke(engine::PointerEventData&) { CloseAndRun(); }
