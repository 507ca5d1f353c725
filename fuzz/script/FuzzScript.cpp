// Script text for the sandboxed machine: any text runs or fails with a message, within its
// instruction budget and under its memory cap, and the machine can still be collected and closed.
#include <lua.hpp>

#include "FuzzSupport.h"
#include "assetsystem/LuaLimits.h"
#include "assetsystem/TessikManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  std::shared_ptr<lua_State> machine = TessikManager::NewMachine();
  fuzzsupport::Require(machine != nullptr, "a machine starts");
  lua_State* L = machine.get();
  lua_pushcfunction(L, TessikManager::Traceback);
  const int handler = lua_gettop(L);
  LuaLimits::Arm(L);
  int rc = luaL_loadbufferx(L, reinterpret_cast<const char*>(data), size, "chunk", "t");
  if (rc == LUA_OK) rc = lua_pcall(L, 0, 0, handler);
  if (rc != LUA_OK) (void)LuaLimits::Describe(L, rc);
  lua_settop(L, 0);
  fuzzsupport::Require(LuaLimits::Used(L) <= LuaLimits::kMemoryCap, "the memory cap holds");
  // Finalizers the script left run under a fresh budget too.
  LuaLimits::Arm(L);
  lua_gc(L, LUA_GCCOLLECT);
  return 0;
}
