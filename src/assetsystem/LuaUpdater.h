#pragma once
// Forwards the frame, after-frame and fixed-step ticks to the scripts' global functions Update,
// LateUpdate and FixedUpdate. An error inside one is logged and the function is called again
// next time.
#include <memory>

#include "engine/Component.h"

struct lua_State;

class LuaUpdater : public engine::MonoBehaviour {
 public:
  void OnInit(const std::shared_ptr<lua_State>& luaEnv) { Restart(luaEnv); }
  void Restart(const std::shared_ptr<lua_State>& luaEnv);
  void OnDispose();
  bool hasUpdate() const { return luaUpdate != 0; }

  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override { OnDispose(); }

 private:
  // Calls the function kept under `ref` with the numbers; logs `what` + message on failure.
  void Call(int ref, const char* what, std::initializer_list<double> args);
  std::weak_ptr<lua_State> env_;
  int luaUpdate = 0, luaLateUpdate = 0, luaFixedUpdate = 0;  // registry references, 0 for none
};
