#include "assetsystem/ABSystem.h"

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ABSystem>("ABSystem")
      .Property(
          "isUseAssetBundle", [](const ABSystem& a) { return a.isUseAssetBundle; },
          [](ABSystem& a, bool v) { a.isUseAssetBundle = v; })
      .Property(
          "isDebug", [](const ABSystem& a) { return a.isDebug; }, [](ABSystem& a, bool v) { a.isDebug = v; });
});
}  // namespace

void ABSystem::OnCreate() {
  ABMgr::OnCreate();
  Instance = engine::Handle<ABSystem>(this);
}

void ABSystem::OnUpdate() {
  if (engine::Time::frameCount() % 6 == 0) return;
  PollPass();
}

void ABSystem::OnFixedUpdate() {
  float now = engine::Time::realtimeSinceStartup();
  if (now - lastProcessTime < kSweepSeconds) return;
  lastProcessTime = now;
  ui.bundle->ReleaseSweep();
}

void ABSystem::GC() {
  // Unused engine objects go with their last shared owner; the sweep is all that is left to do.
  ui.bundle->ReleaseSweep();
}
