/*
 * Registers a handler for one host message that ignores the message's text, asks SuperDataSdk for
 * the current flag and stores it through PlayerLink.
 */
#include "rewards/MainThreadHandler.h"

#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "host/HostNames.h"
#include "rewards/PlayerLink.h"
#include "rewards/SuperDataSdk.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<MainThreadHandler>("MainThreadHandler"); });
}  // namespace

MainThreadHandler::MainThreadHandler() {
  RegisterMessage(host::names::kIsBonusShowMessage, [this](const std::string& st) { isBonusShow(st); });
}

void MainThreadHandler::isBonusShow(const std::string&) {
  Log::Info("安卓调用vanta方法");
  PlayerLink::Get().SetIsBuyUser(SuperDataSdk::IsBonusShow());
}
