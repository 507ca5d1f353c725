/*
 * Keeps three script globals as registry references and calls them from the engine's ticks.
 * Restart releases the old references before it looks the functions up in the new machine, so a
 * function defined or replaced later is not picked up until the next Restart. Each tick goes
 * through Call, which does nothing once the weakly held machine is gone.
 */
#include "assetsystem/LuaUpdater.h"

#include <lua.hpp>

#include "assetsystem/LuaLimits.h"
#include "assetsystem/TessikManager.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace {
int Fetch(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return 0;
  }
  // luaL_ref pops the function and never returns 0 for it, which leaves 0 free to mean none.
  return luaL_ref(L, LUA_REGISTRYINDEX);
}
}  // namespace

void LuaUpdater::Restart(const std::shared_ptr<lua_State>& luaEnv) {
  OnDispose();
  env_ = luaEnv;
  if (!luaEnv) return;
  luaUpdate = Fetch(luaEnv.get(), "Update");
  luaLateUpdate = Fetch(luaEnv.get(), "LateUpdate");
  luaFixedUpdate = Fetch(luaEnv.get(), "FixedUpdate");
}

void LuaUpdater::OnDispose() {
  if (auto L = env_.lock())
    for (int ref : {luaUpdate, luaLateUpdate, luaFixedUpdate})
      if (ref) luaL_unref(L.get(), LUA_REGISTRYINDEX, ref);
  luaUpdate = luaLateUpdate = luaFixedUpdate = 0;
  env_.reset();
}

void LuaUpdater::Call(int ref, const char* what, std::initializer_list<double> args) {
  auto L = env_.lock();
  if (!ref || !L) return;
  lua_State* s = L.get();
  lua_pushcfunction(s, TessikManager::Traceback);
  const int handler = lua_gettop(s);
  lua_rawgeti(s, LUA_REGISTRYINDEX, ref);
  for (double a : args) lua_pushnumber(s, a);
  LuaLimits::Arm(s);
  if (const int rc = lua_pcall(s, static_cast<int>(args.size()), 0, handler); rc != LUA_OK) {
    engine::Debug::LogError(std::string(what) + LuaLimits::Describe(s, rc));
    lua_pop(s, 1);
  }
  // Takes off the handler; on failure the error value above it went first, so the stack ends at
  // its former height.
  lua_pop(s, 1);
}

void LuaUpdater::OnUpdate() { Call(luaUpdate, "luaUpdate err : ", {engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()}); }
void LuaUpdater::OnLateUpdate() { Call(luaLateUpdate, "luaLateUpdate err : ", {}); }
void LuaUpdater::OnFixedUpdate() { Call(luaFixedUpdate, "luaFixedUpdate err : ", {engine::Time::fixedDeltaTime()}); }
