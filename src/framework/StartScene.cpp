/*
 * Describes GameFrameworkImpl and its fields to the type registry by name, and gives the engine a
 * function that builds the start scene from its template.
 */
#include "framework/StartScene.h"

#include "engine/Engine.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/GameFrameworkImpl.h"
#include "framework/GameUtility.h"

namespace {
// The names are plain strings beside the member pointers; renaming a C++ member does not change
// them.
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<GameFrameworkImpl>("GameFrameworkImpl")
      .Field("debugForwardToVanta", &GameFrameworkImpl::debugForwardToVanta)
      .Field("isShowDebugPanel", &GameFrameworkImpl::isShowDebugPanel)
      .Field("isDubug", &GameFrameworkImpl::isDubug)
      .Field("DefSerType", &GameFrameworkImpl::DefSerType)
      .Field("DefResType", &GameFrameworkImpl::DefResType);
});
// Starts as true, so StartSceneBuilt reports a failure only after a load was tried.
bool g_built = true;
}  // namespace

void RegisterStartScene() {
  engine::Engine::Get().RegisterScene("Start", [] {
    GameUtility::OnGameStartUp();
    g_built = engine::LoadSceneFromTemplate("Scenes/Start");
  });
}

bool StartSceneBuilt() { return g_built; }
